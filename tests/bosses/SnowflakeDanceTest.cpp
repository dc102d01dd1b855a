// The stage 5 zones and the snowflake dance on a small field: each zone fires once and only for
// the Kid; the dance's whole timeline against the trace, every snowflake's flight, spin and end,
// the row shifts and the fade, for a few scene set-ups; the replay cutting the dance short; and
// a dance zone with nothing set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "bosses/GenDanMuBullet.h"
#include "bosses/Lv5Trigger1.h"
#include "bosses/XueHua.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "tests/traps/TrapRun.h"

using namespace traps_test;

namespace {

constexpr int kFps = 50;
constexpr int kFlakes = 12;
constexpr int kLifeFrames = 10 * kFps;

int framesFor(double seconds) { return static_cast<int>(std::lround(seconds * kFps)); }
float distance(engine::Vec3 a, engine::Vec3 b) { return (a - b).magnitude(); }
bool isFlake(const std::string& name) { return name == "FlakeA" || name == "FlakeB"; }
// Degrees from b to a, folded into [-180, 180).
float angleGap(float a, float b) {
  const float d = std::fmod(a - b, 360.0f);
  return d >= 180.0f ? d - 360.0f : (d < -180.0f ? d + 360.0f : d);
}

class Dance : public TrapRun {
 protected:
  void startField() {
    start("../bosses/snowflake_dance.json");
    frames(1);
  }
  Lv5Trigger1& dance() { return *object("DanceZone").getComponent<Lv5Trigger1>(); }
  /// Walks the Kid into the dance zone; the entry's frame is entry_.
  void enterDance() {
    entry_ = enter("DanceZone");
    ran_ = 0;
  }
  /// Runs until the frame `frame` frames after the entry has run.
  void runToFrame(int frame) {
    for (; ran_ < frame; ++ran_) frames(1);
  }
  int sinceEntry(const std::string& line) const {
    return static_cast<int>(frameOf(line)) - static_cast<int>(entry_);
  }
  engine::Tweens& tw() { return *engine().system<engine::Tweens>(); }
  float backgroundAlpha() { return object("Background").getComponent<engine::SpriteRenderer>()->alpha(); }
  bool musicPlays() { return object("StageMusic").getComponent<engine::AudioSource>()->isPlaying(); }

  /// What happened in each frame after the entry: sounds, copies and switches, in order.
  std::map<int, std::vector<std::string>> story() const {
    std::map<int, std::vector<std::string>> out;
    for (const auto& l : trace_) {
      const int f = sinceEntry(l);
      if (f < 0) continue;
      if (l.find("\"ev\":\"sound\"") != std::string::npos) {
        out[f].push_back("sound " + quoted(l, "key"));
      } else if (l.find("\"ev\":\"spawn\"") != std::string::npos) {
        out[f].push_back(isFlake(quoted(l, "name")) ? "snowflake" : "spawn " + quoted(l, "name"));
      } else if (l.find("\"ev\":\"active\"") != std::string::npos) {
        out[f].push_back("active " + quoted(l, "name") +
                         (l.find("\"on\":true") != std::string::npos ? " on" : " off"));
      }
    }
    return out;
  }
  static std::string quoted(const std::string& line, const std::string& key) {
    const auto from = line.find("\"" + key + "\":\"") + key.size() + 4;
    return line.substr(from, line.find('"', from) - from);
  }

  std::uint64_t entry_ = 0;
  int ran_ = 0;  // frames run since the entry
};

// The 133 callbacks as the trace shows them.
std::map<int, std::vector<std::string>> wantedStory() {
  std::map<int, std::vector<std::string>> want;
  want[0] = {"sound Averin-Bow"};
  for (int v = 0; v < 10; ++v) {
    auto& at = want[framesFor(7.0 + 2.0 * v)];
    if (v == 0) at.push_back("sound Averin-Flurry");
    if (v == 5) at.push_back("sound Averin-Dance");
    at.insert(at.end(), kFlakes, "snowflake");
  }
  want[framesFor(27.0)] = {"active WayOn on"};
  return want;
}

// A scene set-up for the dance, made on the zone before the entry.
struct Setting {
  const char* name;
  bool onlySecondTemplate;  // xuehuaList holds FlakeB alone
  bool onlyOnePlace;        // randomPosList holds Place1 alone
  float moveTime1;
};
void PrintTo(const Setting& row, std::ostream* os) { *os << row.name; }

class DanceRun : public Dance, public ::testing::WithParamInterface<Setting> {};

// One snowflake as made: where from and to (as the rows stood then), in how many frames.
struct Flight {
  engine::ObjectRef flake;
  int made;
  int frames;
  engine::Vec3 from, to;
  bool secondKind;
  std::string name;
  float roSpeed = 0.0f;
  bool reached = false;
};

TEST_P(DanceRun, EveryCallbackOnItsTimeAndEverySnowflakeFromItsPointToItsMatch) {
  const Setting& row = GetParam();
  startField();
  if (row.onlySecondTemplate) dance().xuehuaList.erase(dance().xuehuaList.begin());
  if (row.onlyOnePlace) dance().randomPosList = {dance().randomPosList[1]};
  dance().moveTime1 = row.moveTime1;
  std::vector<engine::Vec3> places;
  for (const auto& p : dance().randomPosList) places.push_back(p->transform().position());
  const engine::Vec3 base1 = position("RowBase1"), base2 = position("RowBase2");
  enterDance();

  std::vector<int> volleys, shifts;
  for (int v = 0; v < 10; ++v) volleys.push_back(framesFor(7.0 + 2.0 * v));
  for (int s = 0; s < 9; ++s) shifts.push_back(framesFor(8.0 + 2.0 * s));
  const int shiftFrames = framesFor(0.5);
  auto inShift = [&](int k) {
    for (int s : shifts)
      if (k > s && k <= s + shiftFrames) return true;
    return false;
  };
  auto onAPlace = [&](engine::Vec3 p) {
    for (const auto& q : places)
      if (p == q) return true;
    return false;
  };

  std::vector<Flight> flights;
  engine::Vec3 last1 = base1, last2 = base2;
  const int end = framesFor(36.0);
  for (int k = 1; k <= end; ++k) {
    runToFrame(k);
    if (k == framesFor(1.0)) {
      EXPECT_NEAR(backgroundAlpha(), engine::easeValue(engine::Ease::OutQuad, 0.5f), 1e-4f);
    }
    if (k == framesFor(2.0)) {
      EXPECT_EQ(backgroundAlpha(), 1.0f);
    }

    // The bases move only while a shift runs, and each shift ends on one of the places.
    const engine::Vec3 b1 = position("RowBase1"), b2 = position("RowBase2");
    if (!inShift(k)) {
      ASSERT_EQ(b1, last1) << "RowBase1 moved outside a shift, frame " << k;
      ASSERT_EQ(b2, last2) << "RowBase2 moved outside a shift, frame " << k;
    }
    for (int s : shifts)
      if (k == s + shiftFrames) {
        EXPECT_TRUE(onAPlace(b1)) << "RowBase1 after the shift at frame " << s;
        EXPECT_TRUE(onAPlace(b2)) << "RowBase2 after the shift at frame " << s;
      }
    if (k == shifts[0] + 1) {
      EXPECT_NE(b1, base1) << "the first shift starts at 8 s";
    }
    last1 = b1;
    last2 = b2;

    for (std::size_t v = 0; v < volleys.size(); ++v) {
      if (k != volleys[v]) continue;
      // This volley's snowflakes are the newest twelve, made in index order.
      std::vector<engine::ObjectRef> made;
      const auto& all = engine().scene().objects();
      for (auto it = all.rbegin(); it != all.rend() && made.size() < kFlakes; ++it)
        if (isFlake((*it)->name())) made.insert(made.begin(), (*it)->ref());
      ASSERT_EQ(made.size(), static_cast<std::size_t>(kFlakes));
      const bool second = v >= 5;
      for (int n = 0; n < kFlakes; ++n) {
        Flight f{made[n],
                 k,
                 framesFor(row.moveTime1 * (second ? 0.8 : 1.0)),
                 position("Spawn" + std::to_string(n)),
                 position("Target" + std::to_string(n)),
                 second,
                 made[n]->name()};
        flights.push_back(f);
      }
    }

    for (Flight& f : flights) {
      if (k < f.made) continue;
      const int age = k - f.made;
      engine::Object* o = f.flake.get();
      // Gone at the end of the frame 10 s after the one that made it.
      if (age >= kLifeFrames) {
        ASSERT_EQ(o, nullptr) << "a snowflake outlived its 10 s";
        continue;
      }
      ASSERT_NE(o, nullptr) << "a snowflake went early, " << age << " frames old";
      const float along = std::min(1.0f, static_cast<float>(age) / static_cast<float>(f.frames));
      ASSERT_LT(distance(o->transform().position(), f.from + (f.to - f.from) * along), 1e-4f)
          << "linear flight, " << age << " frames old";
      if (o->transform().position() == f.to) f.reached = true;
      // Made unturned; from its first frame it spins by its own drawn rate every step.
      const XueHua* spin = o->getComponent<XueHua>();
      ASSERT_NE(spin, nullptr);
      if (age == 0) {
        ASSERT_EQ(o->transform().rotation(), engine::Quat::identity());
        continue;
      }
      if (age == 1) f.roSpeed = spin->roSpeed;
      ASSERT_EQ(spin->roSpeed, f.roSpeed) << "the rate is drawn once";
      ASSERT_LT(std::abs(angleGap(o->transform().rotation().euler().z, static_cast<float>(age) * f.roSpeed)),
                0.05f)
          << "spin, " << age << " frames old";
    }
  }

  EXPECT_EQ(story(), wantedStory());
  EXPECT_EQ(tw().timelineCount(), 0u);
  ASSERT_EQ(flights.size(), 120u);
  std::map<std::string, int> byTemplate;
  int reachedFirst = 0, reachedSecond = 0;
  for (const auto& l : traced("spawn")) ++byTemplate[quoted(l, "name")];
  for (const Flight& f : flights) {
    (f.secondKind ? reachedSecond : reachedFirst) += f.reached ? 1 : 0;
    // Within its template's bounds: FlakeA from -4 to 6; FlakeB's are equal, so exactly 3.
    if (f.name == "FlakeB") {
      EXPECT_EQ(f.roSpeed, 3.0f);
    } else {
      EXPECT_GE(f.roSpeed, -4.0f);
      EXPECT_LE(f.roSpeed, 6.0f);
    }
  }
  if (row.onlySecondTemplate) {
    EXPECT_EQ(byTemplate, (std::map<std::string, int>{{"FlakeB", 120}}));
  } else {
    EXPECT_GT(byTemplate["FlakeA"], 0);
    EXPECT_GT(byTemplate["FlakeB"], 0);
  }
  if (row.onlyOnePlace) {
    EXPECT_EQ(position("RowBase1"), places[0]);
    EXPECT_EQ(position("RowBase2"), places[0]);
  }
  // A flight longer than the 10 s life never lands.
  EXPECT_EQ(reachedFirst, row.moveTime1 <= 10.0f ? 60 : 0);
  EXPECT_EQ(reachedSecond, row.moveTime1 * 0.8f <= 10.0f ? 60 : 0);
  EXPECT_TRUE(object("WayOn").activeSelf());
  EXPECT_EQ(backgroundAlpha(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Settings, DanceRun,
                         ::testing::Values(Setting{"TwoTemplatesThreePlaces", false, false, 1.5f},
                                           Setting{"OneTemplateOnePlace", true, true, 1.5f},
                                           // 12 s: the first kind dies at 10 s, the second lands at 9.6 s.
                                           Setting{"FlightsLongerThanALife", false, false, 12.0f}),
                         [](const auto& test) { return std::string(test.param.name); });

// What each zone does for the Kid, in the frame it walks in.
struct Zone {
  const char* name;
  const char* zone;
  std::map<std::string, int> sounds;  // every key the three zones can play at the entry
  bool raisesFlag;
  bool stopsMusic;
  std::size_t timelines;
};
void PrintTo(const Zone& row, std::ostream* os) { *os << row.name; }

class DanceZone : public Dance, public ::testing::WithParamInterface<Zone> {};

TEST_P(DanceZone, IgnoresAStrangerThenFiresOnceForTheKid) {
  const Zone& row = GetParam();
  startField();
  ASSERT_TRUE(musicPlays());
  const engine::Vec3 at = position(row.zone);
  ASSERT_TRUE(strangerVisits(row.zone));
  EXPECT_TRUE(exists(row.zone));
  EXPECT_FALSE(GenDanMuBullet::canMove);
  EXPECT_TRUE(musicPlays());
  EXPECT_EQ(tw().timelineCount() + tw().tweenCount(), 0u);
  for (const auto& [key, n] : row.sounds) EXPECT_EQ(sounds(key), 0) << key;

  const std::uint64_t entered = enter(row.zone);
  EXPECT_EQ(destroyedFrame(row.zone), entered);
  for (const auto& [key, n] : row.sounds) EXPECT_EQ(sounds(key), n) << key;
  EXPECT_EQ(GenDanMuBullet::canMove, row.raisesFlag);
  EXPECT_EQ(musicPlays(), !row.stopsMusic);
  if (row.stopsMusic) {
    const auto stops = traced("source", "\"name\":\"StageMusic\",\"action\":\"stop\"");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(frameOf(stops[0]), entered);
  }
  EXPECT_EQ(tw().timelineCount(), row.timelines);

  leave();
  putKid(at);
  frames(3);
  leave();
  EXPECT_EQ(zoneEntries(row.zone), 1u);
  for (const auto& [key, n] : row.sounds) EXPECT_EQ(sounds(key), n) << key << " after a second visit";
  EXPECT_EQ(tw().timelineCount(), row.timelines);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, DanceZone,
    ::testing::Values(Zone{"Barrage", "BarrageZone", {{"Block", 1}, {"Averin-Bow", 0}}, true, false, 0},
                      Zone{"Music", "MusicZone", {{"Block", 0}, {"Averin-Bow", 0}}, false, true, 0},
                      Zone{"Dance", "DanceZone", {{"Block", 0}, {"Averin-Bow", 1}}, false, false, 1}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(Dance, AReplayAt16SecondsEndsTheDanceBeforeItsLastVoice) {
  startField();
  enterDance();
  runToFrame(framesFor(16.0) - 1);
  press("r");
  runToFrame(framesFor(16.0));
  release("r");
  runToFrame(framesFor(36.0));
  ASSERT_EQ(traced("scene").size(), 2u) << "the replay reloaded the field";
  EXPECT_EQ(sounds("Averin-Bow"), 1);
  EXPECT_EQ(sounds("Averin-Flurry"), 1);
  EXPECT_EQ(sounds("Averin-Dance"), 0);
  for (const auto& l : traced("spawn")) EXPECT_LT(sinceEntry(l), framesFor(16.0));
  EXPECT_EQ(traced("spawn").size(), 5u * kFlakes);
  EXPECT_TRUE(traced("active", "\"name\":\"WayOn\"").empty());
  EXPECT_FALSE(object("WayOn").activeSelf());
  EXPECT_EQ(tw().timelineCount() + tw().tweenCount(), 0u);
  // The reload brings every zone back, and the background as the scene has it.
  for (const char* zone : {"BarrageZone", "MusicZone", "DanceZone"}) EXPECT_TRUE(exists(zone)) << zone;
  EXPECT_EQ(backgroundAlpha(), 0.0f);
  for (const auto& o : engine().scene().objects()) EXPECT_FALSE(isFlake(o->name()));
}

// A dance zone with nothing set names every field it left out, each once, and its timeline passes harmlessly:
// the voices still speak, nothing is made.
TEST_F(Dance, AZoneWithNothingSetIsNamedOnceAndDancesEmpty) {
  startField();
  std::vector<std::string> said;
  for (const auto& w : engine().log().warnings())
    if (w.find("Lv5Trigger1 on 'BareDanceZone'") != std::string::npos) said.push_back(w);
  // One warning for each field left out, none twice.
  EXPECT_EQ(std::set<std::string>(said.begin(), said.end()).size(), said.size());
  for (const char* field : {"PosList1", "PosList2", "xuehuaList", "randomPosList", "PosListBase1",
                            "PosListBase2", "nextLevelEnter", "BgSR"})
    EXPECT_TRUE(std::any_of(said.begin(), said.end(), [&](const std::string& w) {
      return w.find(field) != std::string::npos;
    })) << field;
  for (const auto& w : engine().log().warnings())
    EXPECT_EQ(w.find("'DanceZone'"), std::string::npos) << "the full zone is not named: " << w;
  entry_ = enter("BareDanceZone");
  ran_ = 0;
  runToFrame(framesFor(28.0));
  EXPECT_TRUE(traced("spawn").empty());
  EXPECT_EQ(sounds("Averin-Dance"), 1);
  EXPECT_EQ(tw().timelineCount(), 0u);
}

}  // namespace
