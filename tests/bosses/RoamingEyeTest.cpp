// The roaming eye: its barrages (the request, the pace, the "Block" loop, two barrages side by
// side, the way on after the second finished one) and its patrol between two spots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bosses/GodEyeAutoRo.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/bosses/SpawnerRun.h"

using namespace boss_test;

namespace {

constexpr double kFrame = 0.02;

class RoamingEye : public SpawnerRun {
 protected:
  void startField() { startBosses("roaming_eye.json"); }
  GodEyeAutoRo& eye(const std::string& name = "Eye") { return *object(name).getComponent<GodEyeAutoRo>(); }
  /// Raises the request; the next frame takes it. Returns that frame.
  int request() {
    eye().canBomb = true;
    return frameNow();
  }
  static bool isBomb(const Event& e) { return e.ev == "spawn" && (e.what == "BombA" || e.what == "BombB"); }
  /// Times of the bomb throws, relative to `t0`.
  std::vector<double> throwTimes(double t0) const {
    std::vector<double> out;
    for (const auto& e : events())
      if (isBomb(e)) out.push_back(e.t - t0);
    return out;
  }
  std::vector<double> blockTimes(double t0) const {
    std::vector<double> out;
    for (const auto& e : events("sound", "Block")) out.push_back(e.t - t0);
    return out;
  }
  std::vector<double> enterTimes(double t0) const {
    std::vector<double> out;
    for (const auto& e : events("active", "NextLevelEnter")) out.push_back(e.t - t0);
    return out;
  }
  double timeOf(int frame) const { return frame * kFrame; }
};

void expectTimes(const std::vector<double>& got, const std::vector<double>& want, const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << what << " #" << i;
}

// Switched on with its request raised in the scene, the eye throws in its first frame: the
// bomb, then "Block". The bomb leaves from the eye, unturned, at exactly the launch speed up.
TEST_F(RoamingEye, ARequestSetInTheSceneThrowsInTheFirstFrame) {
  startField();
  frames(2);
  object("EagerEye").setActive(true);
  const int first = frameNow();
  frames(1);
  const std::vector<std::string> want{"spawn BombB", "sound Block"};
  EXPECT_EQ(frameStory(first), want);
  EXPECT_FALSE(eye("EagerEye").canBomb);
  EXPECT_TRUE(eye("EagerEye").canSound);
  engine::Object& bomb = object("BombB");
  EXPECT_EQ(bomb.transform().position(), object("EagerEye").transform().position());
  EXPECT_EQ(bomb.transform().rotation(), engine::Quat::identity());
  const engine::Vec2 v = bomb.getComponent<engine::Rigidbody2D>()->velocity();
  EXPECT_FLOAT_EQ(v.y, 6.0f);
  EXPECT_LE(std::abs(v.x), 0.45f * 6.0f);
  // Two bombs 0.4 s apart; the barrage ends at 0.8 s, before the loop's second tick.
  frames(60);
  expectTimes(throwTimes(timeOf(first)), {0.0, 0.4}, "throws");
  expectTimes(blockTimes(timeOf(first)), {0.0}, "Block");
  EXPECT_FALSE(eye("EagerEye").canSound);
}

// One barrage at the scene's pace, "Block" every 0.8 s while it throws; every later barrage
// throws 0.1 s apart. The second finished barrage opens the way on; a third never does.
TEST_F(RoamingEye, LaterBarragesAreQuickerAndTheSecondOpensTheWayOn) {
  startField();
  frames(2);
  const double t0 = timeOf(request());
  frames(100);
  expectTimes(throwTimes(t0), {0.0, 0.5, 1.0}, "first barrage");
  expectTimes(blockTimes(t0), {0.0, 0.8}, "first Block loop");
  EXPECT_FLOAT_EQ(eye().intervalTime, 0.1f);
  EXPECT_FALSE(eye().canSound);
  EXPECT_TRUE(enterTimes(t0).empty());

  clearTrace();
  const double t1 = timeOf(request());
  frames(50);
  expectTimes(throwTimes(t1), {0.0, 0.1, 0.2}, "second barrage");
  expectTimes(blockTimes(t1), {0.0}, "second Block loop");
  expectTimes(enterTimes(t1), {0.3}, "way on");
  EXPECT_TRUE(object("NextLevelEnter").activeSelf());

  object("NextLevelEnter").setActive(false);
  clearTrace();
  const double t2 = timeOf(request());
  frames(50);
  EXPECT_EQ(throwTimes(t2).size(), 3u);
  EXPECT_TRUE(enterTimes(t2).empty()) << "only the second finished barrage opens the way";
}

// Each bomb is one of the templates, picked at random, and drifts aside by a random share.
TEST_F(RoamingEye, PicksBombsFromEveryTemplateWithARandomDrift) {
  startField();
  eye().bombQuantity = 20;
  eye().intervalTime = 0.02f;
  frames(1);
  request();
  frames(25);
  int a = 0, b = 0;
  float lo = 1e9f, hi = -1e9f;
  for (const auto& o : engine().scene().objects()) {
    if (o->name() != "BombA" && o->name() != "BombB") continue;
    (o->name() == "BombA" ? a : b) += 1;
    const engine::Vec2 v = o->getComponent<engine::Rigidbody2D>()->velocity();
    EXPECT_FLOAT_EQ(v.y, 10.0f);
    EXPECT_LE(std::abs(v.x), 4.5f);
    lo = std::min(lo, v.x);
    hi = std::max(hi, v.x);
  }
  EXPECT_EQ(a + b, 20);
  EXPECT_GT(a, 0);
  EXPECT_GT(b, 0);
  EXPECT_GT(hi - lo, 1.0f) << "the drift varies from bomb to bomb";
}

// A barrage of no bombs still counts: in its own frame it finishes, the pace becomes 0.1 and
// the sound loop ends at its first step, silent. Two of them open the way on.
class EmptyBarrage : public RoamingEye, public ::testing::WithParamInterface<int> {};

TEST_P(EmptyBarrage, FinishesAtOnceInSilence) {
  startField();
  eye().bombQuantity = GetParam();
  frames(2);
  const int first = request();
  frames(1);
  EXPECT_TRUE(frameStory(first).empty());
  EXPECT_FLOAT_EQ(eye().intervalTime, 0.1f);
  EXPECT_FALSE(eye().canSound);
  frames(60);
  EXPECT_EQ(sounds("Block"), 0);
  EXPECT_FALSE(object("NextLevelEnter").activeSelf());
  const int second = request();
  frames(1);
  const std::vector<std::string> want{"active NextLevelEnter on"};
  EXPECT_EQ(frameStory(second), want);
}

INSTANTIATE_TEST_SUITE_P(NoneOrLess, EmptyBarrage, ::testing::Values(0, -3));

// A request taken while a barrage throws starts a second one beside it, with its own sound
// loop. The first to finish clears canSound, which silences both loops; the other goes on
// throwing, and whichever finishes second opens the way on.
struct Overlap {
  const char* name;
  double secondAfter;    // seconds from the first request to the second
  float secondInterval;  // intervalTime set just before the second request (0: left alone)
  std::vector<double> throws, blocks;
  double enter;
};

class TwoBarrages : public RoamingEye, public ::testing::WithParamInterface<Overlap> {};

TEST_P(TwoBarrages, RunSideBySide) {
  const Overlap& c = GetParam();
  startField();
  frames(2);
  const double t0 = timeOf(request());
  frames(static_cast<int>(std::lround(c.secondAfter / kFrame)));
  if (c.secondInterval > 0) eye().intervalTime = c.secondInterval;
  request();
  frames(200);
  expectTimes(throwTimes(t0), c.throws, "throws");
  expectTimes(blockTimes(t0), c.blocks, "Block");
  expectTimes(enterTimes(t0), {c.enter}, "way on");
}

INSTANTIATE_TEST_SUITE_P(
    Requests, TwoBarrages,
    ::testing::Values(
        // The later barrage finishes last: its last two bombs come after the first one's end.
        Overlap{"LaterFinishesLast", 1.2, 0.0f, {0.0, 0.5, 1.0, 1.2, 1.7, 2.2}, {0.0, 0.8, 1.2}, 2.7},
        // The later, quicker barrage finishes first; the first keeps its own 0.5 s pace.
        Overlap{"LaterFinishesFirst", 0.2, 0.1f, {0.0, 0.2, 0.3, 0.4, 0.5, 1.0}, {0.0, 0.2}, 1.5}),
    [](const auto& test) { return std::string(test.param.name); });

// The patrol as a list of legs: where the marker stood, for how many frames, and in how many
// of them the eye was within reach of it.
struct Leg {
  engine::Vec3 spot;
  int frames = 0;
  int inReach = 0;
};

class EyePatrol : public RoamingEye {
 protected:
  /// Runs `n` frames, calling `each` after every one, and returns the legs seen.
  template <class F>
  std::vector<Leg> walk(int n, F each) {
    std::vector<Leg> legs;
    for (int f = 0; f < n; ++f) {
      frames(1);
      each(f);
      const engine::Vec3 spot = object("MoveSpot").transform().position();
      const engine::Vec3 at = object("Eye").transform().position();
      if (legs.empty() || !(legs.back().spot == spot)) legs.push_back({spot, 0, 0});
      ++legs.back().frames;
      if ((spot.xy() - at.xy()).magnitude() < 0.2f) ++legs.back().inReach;
      EXPECT_GE(at.x, -4.0f - 1e-5f);
      EXPECT_LE(at.x, 4.0f + 1e-5f);
    }
    return legs;
  }
};

// From its start the eye walks to pos1, pauses, walks to pos2, pauses and walks back, at its
// speed, spinning the whole time; it walks in the plane (z 0).
TEST_F(EyePatrol, GoesToPos1ThenPos2ThenPos1WithPauses) {
  startField();
  float lastX = 0.0f, fastest = 0.0f;
  const auto legs = walk(260, [&](int f) {
    const engine::Vec3 at = object("Eye").transform().position();
    EXPECT_EQ(at.z, 0.0f);
    fastest = std::max(fastest, std::abs(at.x - lastX));
    lastX = at.x;
    if (f == 9) {
      EXPECT_NEAR(object("Eye").transform().localEulerAngles().z, 30.0f, 1e-3f) << "3 degrees a step";
    }
  });
  ASSERT_GE(legs.size(), 3u);
  EXPECT_EQ(legs[0].spot, (engine::Vec3{-4, 3, 0}));
  EXPECT_EQ(legs[1].spot, (engine::Vec3{4, 3, 0}));
  EXPECT_EQ(legs[2].spot, (engine::Vec3{-4, 3, 0}));
  // 0.09 a step: within reach of pos1 from the 43rd step (0.13 short), of pos2 from the 87th
  // step of that leg; then 25 steps of pause each.
  EXPECT_NEAR(legs[0].frames, 42 + 25, 1);
  EXPECT_NEAR(legs[0].inReach, 25, 1);
  EXPECT_NEAR(legs[1].frames, 87 + 25, 1);
  EXPECT_NEAR(legs[1].inReach, 25, 1);
  EXPECT_NEAR(fastest, 0.09f, 1e-4f);
}

// The pause counts down only within reach; none (or a negative one) turns the eye back in the
// first step within reach, before it gets onto the spot.
struct Pause {
  const char* name;
  float startWaitTime;
  int inReach;    // frames within reach of pos1 before the marker leaves it
  float nearest;  // the eye's smallest x
};

class PauseAtSpot : public EyePatrol, public ::testing::WithParamInterface<Pause> {};

TEST_P(PauseAtSpot, LastsStartWaitTime) {
  const Pause& c = GetParam();
  startField();
  eye().startWaitTime = c.startWaitTime;
  float nearest = 0.0f;
  const auto legs =
      walk(120, [&](int) { nearest = std::min(nearest, object("Eye").transform().position().x); });
  ASSERT_GE(legs.size(), 2u);
  EXPECT_NEAR(legs[0].inReach, c.inReach, 1);
  EXPECT_NEAR(nearest, c.nearest, 1e-4f);
  EXPECT_EQ(legs[1].spot, (engine::Vec3{4, 3, 0}));
}

INSTANTIATE_TEST_SUITE_P(Waits, PauseAtSpot,
                         ::testing::Values(Pause{"HalfSecond", 0.5f, 25, -4.0f},
                                           Pause{"Short", 0.1f, 5, -4.0f}, Pause{"None", 0.0f, 0, -3.87f},
                                           Pause{"Negative", -1.0f, 0, -3.87f}),
                         [](const auto& test) { return std::string(test.param.name); });

// Spots moved during a leg count from the next switch of the marker on.
TEST_F(EyePatrol, MovedSpotsCountFromTheNextSwitch) {
  startField();
  const auto legs = walk(300, [&](int f) {
    if (f != 4) return;
    object("Pos1").transform().setPosition({-2, 5, 0});
    object("Pos2").transform().setPosition({3, 1, 0});
  });
  ASSERT_GE(legs.size(), 3u);
  EXPECT_EQ(legs[0].spot, (engine::Vec3{-4, 3, 0})) << "the current leg keeps its marker";
  EXPECT_GT(legs[0].inReach, 20) << "and the eye gets there";
  EXPECT_EQ(legs[1].spot, (engine::Vec3{3, 1, 0}));
  EXPECT_EQ(legs[2].spot, (engine::Vec3{-2, 5, 0}));
}

// An eye with nothing filled in says so once per field and goes on spinning and counting
// barrages, with nothing to throw and nowhere to walk.
TEST_F(RoamingEye, MissingSceneDataIsReportedOnceAndPlayGoesOn) {
  startField();
  frames(1);
  object("BareEye").setActive(true);
  frames(1);
  for (int n = 0; n < 2; ++n) {
    eye("BareEye").canBomb = true;
    frames(30);
  }
  EXPECT_TRUE(events("spawn").empty());
  EXPECT_NEAR(object("BareEye").transform().localEulerAngles().z, 2.0f * 61, 1e-3f);
  EXPECT_EQ(object("BareEye").transform().position(), (engine::Vec3{0, -3, 0}));
  EXPECT_FLOAT_EQ(eye("BareEye").intervalTime, 0.1f) << "both barrages finished";
  for (const char* field : {"pos1", "pos2", "moveSpot", "nextLevelEnter", "bombs"}) {
    int said = 0;
    for (const auto& w : engine().log().warnings())
      if (w.find("BareEye") != std::string::npos && w.find(field) != std::string::npos) ++said;
    EXPECT_EQ(said, 1) << field;
  }
}

}  // namespace
