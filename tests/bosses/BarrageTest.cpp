// The text barrage of stage 5: a wave per period, one line from each spawn point, a set number
// of waves and then the way on; empty waves that still count; one more wave for each raise once
// spent. And its flying line: the text it picks, its heading, and its squared, 3D flight limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "bosses/DanMuBullet.h"
#include "bosses/GenDanMuBullet.h"
#include "engine/render/TextLabel.h"
#include "tests/bosses/SpawnerRun.h"

using namespace boss_test;

namespace {

// The fixture's barrage: every 0.31 s, so the countdown counts in 16 frames and fires in the
// next; 3 waves; points at (12, 3, 0) and (12, 5, 1).
constexpr int kFirstWave = 16;
constexpr int kPeriod = 17;

float num(const std::string& line, const std::string& key) {
  const auto at = line.find("\"" + key + "\":");
  return at == std::string::npos ? NAN : std::strtof(line.c_str() + at + key.size() + 3, nullptr);
}

class Barrage : public SpawnerRun {
 protected:
  GenDanMuBullet& barrage() { return *object("Barrage").getComponent<GenDanMuBullet>(); }
  std::vector<int> waveFrames() const {
    std::vector<int> out;
    for (const auto& e : events("sound", "Block")) out.push_back(e.frame);
    return out;
  }
  std::vector<Event> lines() const { return events("spawn", "Line"); }
  bool wayOn() { return object("GoNext").activeSelf(); }
};

TEST_F(Barrage, SendsALineFromEachPointPerWaveThenOpensTheWayOn) {
  startBosses("barrage.json");
  GenDanMuBullet::canMove = true;
  // Every line (by a handle: a gone line's memory may serve the next), its text and its
  // position after each frame.
  struct Flown {
    engine::ObjectRef line;
    std::string text;
    std::vector<engine::Vec3> at;
  };
  std::vector<Flown> path;
  for (int f = 0; f < 120; ++f) {
    frames(1);
    for (const auto& o : engine().scene().objects()) {
      if (o->name() != "Line") continue;
      auto it =
          std::find_if(path.begin(), path.end(), [&](const Flown& l) { return l.line.get() == o.get(); });
      if (it == path.end()) it = path.insert(path.end(), Flown{engine::ObjectRef(o), {}, {}});
      it->text = o->getComponent<engine::TextLabel>()->text;
      it->at.push_back(o->transform().position());
    }
  }
  const std::vector<int> want{kFirstWave, kFirstWave + kPeriod, kFirstWave + 2 * kPeriod};
  EXPECT_EQ(waveFrames(), want);
  const std::vector<std::string> story{"sound Block", "spawn Line", "spawn Line"};
  EXPECT_EQ(frameStory(kFirstWave), story);
  const std::vector<std::string> last{"sound Block", "spawn Line", "spawn Line", "active GoNext on"};
  EXPECT_EQ(frameStory(want.back()), last);
  EXPECT_TRUE(wayOn());
  EXPECT_FALSE(GenDanMuBullet::canMove);
  EXPECT_EQ(barrage().stopCount, 0);

  // In point order each wave, from the points as they stand.
  const auto made = lines();
  ASSERT_EQ(made.size(), 6u);
  for (std::size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(made[i].frame, want[i / 2]);
    EXPECT_EQ(num(made[i].line, "x"), 12.0f);
    EXPECT_EQ(num(made[i].line, "y"), i % 2 == 0 ? 3.0f : 5.0f);
  }
  // Each flies toward negative x and is gone 25 frames on, just under 5 units out.
  ASSERT_EQ(path.size(), 6u);
  for (const auto& [ref, text, at] : path) {
    ASSERT_GE(at.size(), 2u);
    EXPECT_EQ(at[0].x, 12.0f) << "made where its point stands; it moves from its next frame";
    EXPECT_NEAR(at[1].x - at[0].x, -0.2f, 1e-5f);
    EXPECT_EQ(at[1].y, at[0].y);
    EXPECT_EQ(at[1].z, at[0].z);
  }
  const auto gone = events("destroy", "Line");
  ASSERT_EQ(gone.size(), 6u);
  for (std::size_t i = 0; i < gone.size(); ++i) EXPECT_EQ(gone[i].frame, made[i].frame + 25);
  // Each shows a line of its list, and not always the same one.
  std::set<std::string> shown;
  for (const auto& l : path) shown.insert(l.text);
  EXPECT_GE(shown.size(), 2u);
  for (const auto& t : shown) EXPECT_TRUE(t == "first line" || t == "second line" || t == "third line") << t;
}

// A count of 1 or less still sends the one wave it is checked after.
class FewWaves : public Barrage, public ::testing::WithParamInterface<int> {};

TEST_P(FewWaves, SendsExactlyOneWave) {
  startBosses("barrage.json");
  barrage().stopCount = GetParam();
  GenDanMuBullet::canMove = true;
  frames(100);
  EXPECT_EQ(waveFrames(), std::vector<int>{kFirstWave});
  EXPECT_EQ(lines().size(), 2u);
  EXPECT_EQ(frameStory(kFirstWave).back(), "active GoNext on");
  EXPECT_FALSE(GenDanMuBullet::canMove);
}

INSTANTIATE_TEST_SUITE_P(Counts, FewWaves, ::testing::Values(1, 0, -5), [](const auto& test) {
  return test.param < 0 ? "Minus" + std::to_string(-test.param) : std::to_string(test.param);
});

// Waves with nothing to send still sound, still count, and end the barrage on time.
struct EmptyWave {
  const char* name;
  void (*empty)(GenDanMuBullet&);
  const char* warning;  // the field reported once, or "" for none
};
void PrintTo(const EmptyWave& row, std::ostream* os) { *os << row.name; }

class EmptyWaves : public Barrage, public ::testing::WithParamInterface<EmptyWave> {};

TEST_P(EmptyWaves, SoundAndCountWithNothingSpawned) {
  const EmptyWave& row = GetParam();
  startBosses("barrage.json");
  row.empty(barrage());
  GenDanMuBullet::canMove = true;
  frames(100);
  const std::vector<int> want{kFirstWave, kFirstWave + kPeriod, kFirstWave + 2 * kPeriod};
  EXPECT_EQ(waveFrames(), want);
  EXPECT_TRUE(lines().empty());
  EXPECT_TRUE(wayOn());
  EXPECT_FALSE(GenDanMuBullet::canMove);
  int warned = 0;
  for (const auto& w : engine().log().warnings())
    if (*row.warning && w.find(std::string(row.warning) + " is not set") != std::string::npos) ++warned;
  EXPECT_EQ(warned, *row.warning ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Waves, EmptyWaves,
    ::testing::Values(EmptyWave{"NoPoints", [](GenDanMuBullet& b) { b.tfs.clear(); }, ""},
                      EmptyWave{"NoLineTemplate", [](GenDanMuBullet& b) { b.danMuBullet = {}; },
                                "danMuBullet"},
                      EmptyWave{"PointsUnset",
                                [](GenDanMuBullet& b) {
                                  for (auto& p : b.tfs) p.reset();
                                },
                                "tfs[1]"}),
    [](const auto& test) { return std::string(test.param.name); });

// Once spent, each raise brings one wave when the countdown has run out, and lowers the flag.
TEST_F(Barrage, EachRaiseAfterTheEndSendsOneWave) {
  startBosses("barrage.json");
  GenDanMuBullet::canMove = true;
  frames(80);  // the last wave at 50; the countdown out again by 67
  ASSERT_FALSE(GenDanMuBullet::canMove);
  const int raised = frameNow();
  GenDanMuBullet::canMove = true;
  frames(1);
  EXPECT_FALSE(GenDanMuBullet::canMove);
  EXPECT_EQ(waveFrames().back(), raised);
  // Raised again at once, it waits out the countdown the wave just restarted.
  GenDanMuBullet::canMove = true;
  frames(40);
  const std::vector<int> want{kFirstWave, kFirstWave + kPeriod, kFirstWave + 2 * kPeriod, raised,
                              raised + kPeriod};
  EXPECT_EQ(waveFrames(), want);
  EXPECT_FALSE(GenDanMuBullet::canMove);
  EXPECT_EQ(lines().size(), 10u);
  EXPECT_TRUE(wayOn());
}

}  // namespace

namespace {

// The lone line of the fixture, set up by a row and switched on. Speed 0 for `stillFrames`
// frames, then the row's speed.
struct Flight {
  const char* name;
  engine::Vec3 rotation;  // Euler degrees
  float speed;
  float destroyDistance;
  int stillFrames;
  engine::Vec3 firstStep;  // its move in its first frame at speed
  int goneIn;              // the frame (from 1) at whose end it is gone; 0: still there at 60
};
void PrintTo(const Flight& row, std::ostream* os) { *os << row.name; }

class LineFlight : public SpawnerRun, public ::testing::WithParamInterface<Flight> {};

TEST_P(LineFlight, FliesAlongItsOwnNegativeXAndGoesPastItsSquaredLimit) {
  const Flight& row = GetParam();
  startBosses("barrage.json");
  frames(1);
  engine::Object& line = object("LoneLine");
  auto& bullet = *line.getComponent<DanMuBullet>();
  bullet.DestroyDistance = row.destroyDistance;
  bullet.speed = 0.0f;
  line.transform().setLocalEulerAngles(row.rotation);
  line.setActive(true);
  const engine::Vec3 start = line.transform().position();
  int gone = 0;
  for (int f = 1; f <= 60 && !gone; ++f) {
    if (f == row.stillFrames + 1) bullet.speed = row.speed;
    frames(1);
    if (!engine().scene().find("LoneLine")) {
      gone = f;
    } else if (f == row.stillFrames + 1) {
      const engine::Vec3 step = line.transform().position() - start;
      EXPECT_NEAR(step.x, row.firstStep.x, 1e-5f);
      EXPECT_NEAR(step.y, row.firstStep.y, 1e-5f);
      EXPECT_NEAR(step.z, row.firstStep.z, 1e-5f);
      EXPECT_EQ(line.getComponent<engine::TextLabel>()->text, "only line");
    }
  }
  EXPECT_EQ(gone, row.goneIn);
}

// 10 units a second is 0.2 a frame: past 5 square units (2.24 units) in the 12th frame, where
// a limit read as a plain distance would hold until the 26th.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineFlight,
    ::testing::Values(Flight{"SquaredLimit", {0, 0, 0}, 10, 5, 0, {-0.2f, 0, 0}, 12},
                      // Turned about y its own x axis points into depth: the limit counts z.
                      Flight{"LimitInDepth", {0, 90, 0}, 10, 5, 0, {0, 0, 0.2f}, 12},
                      Flight{"NegativeLimitStill", {0, 0, 0}, 0, -0.5f, 0, {0, 0, 0}, 1},
                      Flight{"ZeroLimitStill", {0, 0, 0}, 0, 0, 0, {0, 0, 0}, 0},
                      Flight{"ZeroLimitFirstMove", {0, 0, 0}, 10, 0, 5, {-0.2f, 0, 0}, 6}),
    [](const auto& test) { return std::string(test.param.name); });

// A line with no lines to show says so and flies all the same.
TEST_F(Barrage, ALineWithAnEmptyListIsReportedAndStillFlies) {
  startBosses("barrage.json");
  frames(1);
  engine::Object& line = object("LoneLine");
  line.getComponent<DanMuBullet>()->danMuList.clear();
  line.setActive(true);
  frames(3);
  EXPECT_NEAR(line.transform().position().x, -0.6f, 1e-5f);
  EXPECT_EQ(line.getComponent<engine::TextLabel>()->text, "");
  int warned = 0;
  for (const auto& w : engine().log().warnings())
    if (w.find("danMuList is empty") != std::string::npos) ++warned;
  EXPECT_EQ(warned, 1);
}

}  // namespace
