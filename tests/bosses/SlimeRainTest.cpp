// The slime rain of the final battle: a burst per period while its video plays, all of a burst
// from one point, the end when it finds the video stopped (with success only for a living Kid),
// and a fresh start when its flag is raised again. The video is the real 2 s test clip.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "bosses/BossBullets.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/GameController.h"
#include "tests/audio/AudioTestSupport.h"
#include "tests/bosses/SpawnerRun.h"

using namespace boss_test;

namespace {

const std::string kClip = std::string(SNARE_SOURCE_DIR) + "/tests/fixtures/video/tone_2s.webm";

// The fixture's rain: 3 slimes 0.1 s apart at 5 units a second, every 0.51 s. At 0.02 s a
// frame the countdown counts in 26 frames (the last brings it below 0) and fires in the next.
constexpr int kFirstBurst = 26;
constexpr int kPeriod = 27;
constexpr int kSlimes = 3;

// A number field of a trace line.
float num(const std::string& line, const std::string& key) {
  const auto at = line.find("\"" + key + "\":");
  return at == std::string::npos ? NAN : std::strtof(line.c_str() + at + key.size() + 3, nullptr);
}

class SlimeRain : public SpawnerRun {
 protected:
  void SetUp() override {
    SpawnerRun::SetUp();
    const auto clip = snare_test::readFile(kClip);
    ASSERT_TRUE(clip.has_value()) << kClip;
    assets_.add("video/tone.webm", *clip);
  }

  BossBullets& rain() { return *object("Rain").getComponent<BossBullets>(); }
  /// Switches the screen on: the clip plays for 2 s of game time from now.
  void screenOn() { object("Screen").setActive(true); }
  /// Runs frames until the rain lowers its flag; the frame that lowered it.
  int runToEnd(int limit = 400) {
    for (int f = 0; f < limit && BossBullets::canShoot; ++f) frames(1);
    EXPECT_FALSE(BossBullets::canShoot) << "the rain never ended";
    return frameNow() - 1;
  }
  /// Sends the Kid onto the hazard and lets it die there.
  void killKid() {
    liveKid().transform().setPosition({15, 0.5f, 0});
    frames(2);
    ASSERT_EQ(kid(), nullptr);
    ASSERT_FALSE(GameController::isGameAlive);
  }
  std::vector<int> burstFrames() const {
    std::vector<int> out;
    for (const auto& e : events("sound", "Block")) out.push_back(e.frame);
    return out;
  }
  std::vector<Event> slimes() const { return events("spawn", "Slime"); }
  bool successOn() { return object("GameSuccess").activeSelf(); }

  snare_test::MemoryAssets assets_;
};

TEST_F(SlimeRain, RainsABurstEachPeriodWhileTheVideoPlaysThenOpensSuccess) {
  startBosses("slime_rain.json");
  screenOn();
  BossBullets::canShoot = true;
  const int end = runToEnd();

  // 0.52, 1.06 and 1.60 s; the check at 2.14 s finds the clip (2.003 s) over.
  const std::vector<int> want{kFirstBurst, kFirstBurst + kPeriod, kFirstBurst + 2 * kPeriod};
  EXPECT_EQ(burstFrames(), want);
  EXPECT_EQ(end, kFirstBurst + 3 * kPeriod);
  const std::vector<std::string> story{"sound Block", "spawn Slime"};
  EXPECT_EQ(frameStory(kFirstBurst), story);

  const auto stops = events("video");
  ASSERT_EQ(stops.size(), 2u) << "started and stopped";
  EXPECT_LT(stops[1].frame, end);
  EXPECT_LE(end - stops[1].frame, kPeriod) << "noticed within one period";
  EXPECT_EQ(frameStory(end), std::vector<std::string>{"active GameSuccess on"});
  EXPECT_TRUE(successOn());

  // Each burst: its slimes 0.1 s apart, all from one point of the rectangle; bursts differ.
  const auto thrown = slimes();
  const auto bursts = events("sound", "Block");
  ASSERT_EQ(thrown.size(), bursts.size() * kSlimes);
  for (std::size_t b = 0; b < bursts.size(); ++b) {
    const Event& first = thrown[b * kSlimes];
    const float x = num(first.line, "x"), y = num(first.line, "y");
    EXPECT_GE(x, 2.0f);
    EXPECT_LE(x, 6.0f);
    EXPECT_GE(y, 3.0f);
    EXPECT_LE(y, 6.0f);
    for (int n = 0; n < kSlimes; ++n) {
      const Event& s = thrown[b * kSlimes + n];
      EXPECT_NEAR(s.t - bursts[b].t, 0.1 * n, 1e-6);
      EXPECT_EQ(num(s.line, "x"), x);
      EXPECT_EQ(num(s.line, "y"), y);
    }
    if (b > 0) {
      EXPECT_NE(num(thrown[(b - 1) * kSlimes].line, "x"), x) << "a new point for each burst";
    }
  }
  // The test slime keeps its throw: straight up at 5, at most 0.45 of that aside, in z = 0
  // although one corner stands at z = 3.
  int seen = 0;
  for (const auto& o : engine().scene().objects()) {
    if (o->name() != "Slime") continue;
    ++seen;
    const engine::Vec2 v = o->getComponent<engine::Rigidbody2D>()->velocity();
    EXPECT_FLOAT_EQ(v.y, 5.0f);
    EXPECT_LE(std::abs(v.x), 0.45f * 5.0f);
    EXPECT_EQ(o->transform().position().z, 0.0f);
  }
  EXPECT_EQ(seen, static_cast<int>(thrown.size()));

  frames(3 * kPeriod);
  EXPECT_EQ(burstFrames().size(), 3u) << "ended: no more bursts";
}

// Ended at its first check or after the video: the flag goes either way, success only when the
// Kid lives.
struct Ending {
  const char* name;
  bool video;    // the screen plays from the start
  bool killKid;  // the Kid dies before the end (at 1.2 s with the video, at once without)
  int bursts;
  bool success;
};
void PrintTo(const Ending& row, std::ostream* os) { *os << row.name; }

class RainEnding : public SlimeRain, public ::testing::WithParamInterface<Ending> {};

TEST_P(RainEnding, LowersTheFlagAndOpensSuccessOnlyForALivingKid) {
  const Ending& row = GetParam();
  startBosses("slime_rain.json");
  if (row.video) screenOn();
  BossBullets::canShoot = true;
  if (row.killKid) {
    if (row.video) frames(60);
    killKid();
  }
  const int end = runToEnd();
  if (!row.video) {
    EXPECT_EQ(end, kFirstBurst) << "the first check ends it";
  }
  EXPECT_EQ(static_cast<int>(burstFrames().size()), row.bursts);
  EXPECT_EQ(static_cast<int>(slimes().size()), row.bursts * kSlimes);
  EXPECT_EQ(successOn(), row.success);
  EXPECT_EQ(events("active", "GameSuccess").size(), row.success ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Rain, RainEnding,
                         ::testing::Values(Ending{"NoVideoKidAlive", false, false, 0, true},
                                           Ending{"NoVideoKidDead", false, true, 0, false},
                                           Ending{"VideoOverKidDead", true, true, 3, false}),
                         [](const auto& test) { return std::string(test.param.name); });

// The countdown runs out on its own; a flag raised later fires in the first frame it is seen.
// Raised again after the end, with the screen switched on anew, the rain starts over at once.
TEST_F(SlimeRain, ALateFlagFiresAtOnceAndARaiseAfterTheEndStartsItAgain) {
  startBosses("slime_rain.json");
  screenOn();
  frames(40);
  EXPECT_TRUE(slimes().empty());
  const int raised = frameNow();
  BossBullets::canShoot = true;
  const int end = runToEnd();
  const std::vector<int> want{raised, raised + kPeriod, raised + 2 * kPeriod};
  EXPECT_EQ(burstFrames(), want);
  ASSERT_TRUE(successOn());

  frames(5);
  object("Screen").setActive(false);
  screenOn();
  const int again = frameNow();
  BossBullets::canShoot = true;
  frames(1);
  ASSERT_EQ(burstFrames().size(), 4u);
  EXPECT_EQ(burstFrames().back(), again);
  EXPECT_GT(again, end);
  EXPECT_TRUE(BossBullets::canShoot) << "raining again";
}

// Bursts do not wait for each other: with 8 slimes 0.1 s apart the second burst starts while
// the first still throws.
TEST_F(SlimeRain, BurstsLongerThanThePeriodOverlap) {
  startBosses("slime_rain.json");
  rain().slimeQuantity = 8;
  screenOn();
  BossBullets::canShoot = true;
  frames(kFirstBurst + 2 * kPeriod);
  const auto thrown = slimes();
  ASSERT_GE(thrown.size(), 10u);
  const int second = kFirstBurst + kPeriod;
  int firstAfterSecond = 0;
  for (const auto& s : thrown)
    if (s.frame > second && num(s.line, "x") == num(thrown[0].line, "x")) ++firstAfterSecond;
  EXPECT_EQ(firstAfterSecond, 2) << "the first burst's last two slimes come after the second began";
  EXPECT_EQ(burstFrames().size(), 2u);
}

// Scene references left empty are reported once each and the rain goes on as far as it can:
// without corners it throws from its own place, without a slime it keeps its beat and throws
// nothing, without a video it ends at its first check.
TEST_F(SlimeRain, EmptyReferencesAreReportedOnceAndTheRainGoesOn) {
  const auto warned = [this](const std::string& field) {
    int n = 0;
    for (const auto& w : engine().log().warnings())
      if (w.find(field + " is not set") != std::string::npos) ++n;
    return n;
  };
  startBosses("slime_rain.json");
  rain().leftTopPos.reset();
  rain().rightDownPos.reset();
  screenOn();
  BossBullets::canShoot = true;
  runToEnd();
  EXPECT_EQ(warned("leftTopPos"), 1);
  EXPECT_EQ(warned("rightDownPos"), 1);
  const auto thrown = slimes();
  ASSERT_EQ(thrown.size(), 3u * kSlimes);
  for (const auto& s : thrown) {
    EXPECT_EQ(num(s.line, "x"), 0.0f);
    EXPECT_EQ(num(s.line, "y"), 10.0f);
  }

  startBosses("slime_rain.json");
  rain().slime = {};
  rain().gameSuccess.reset();
  screenOn();
  BossBullets::canShoot = true;
  runToEnd();
  EXPECT_EQ(burstFrames().size(), 3u);
  EXPECT_TRUE(slimes().empty());
  EXPECT_EQ(warned("slime"), 1);
  EXPECT_EQ(warned("gameSuccess"), 1);
  EXPECT_FALSE(successOn());

  startBosses("slime_rain.json");
  rain().vp.reset();
  BossBullets::canShoot = true;
  EXPECT_EQ(runToEnd(), kFirstBurst);
  EXPECT_TRUE(burstFrames().empty());
  EXPECT_EQ(warned("vp"), 1);
  EXPECT_TRUE(successOn()) << "no video to wait for: the Kid lives, so success";
}

}  // namespace
