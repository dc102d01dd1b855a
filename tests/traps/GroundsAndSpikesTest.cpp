// Vanishing grounds, spikes and switches on a small fixture: what each does in the frame the
// Kid (or a bullet) enters, the eased slide of the platform, and the switch's timed clearing.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/traps/TrapRun.h"

using namespace traps_test;

namespace {

// Plays small trap stages frame by frame and checks in which frame each ground, spike or switch
// reacts. A test loads its fixture with start, runs a frame or two, then brings the Kid or a
// bullet into contact. For the zones, enter returns the frame of the entry, and the tests compare
// it with the frame in which an object was destroyed or switched. Frames are a fiftieth of a
// second, so waits and slides are counted in frames.
float alphaOf(engine::Object& o) { return o.getComponent<engine::SpriteRenderer>()->alpha(); }

TEST_F(TrapRun, FakeFloorIsGoneAtTheEndOfTheFrameOfTheTouch) {
  start("switches.json");
  frames(1);
  const std::uint64_t touched = enter("FakeFloor");
  // destroyedFrame gives an optional, so a floor that was never destroyed compares unequal and
  // fails here too.
  EXPECT_EQ(destroyedFrame("FakeFloor"), touched);
  EXPECT_FALSE(exists("FakeFloor"));
}

TEST_F(TrapRun, TheRealKidRunningOntoAFakeFloorFallsThroughTheGap) {
  start("fake_floor.json");
  frames(2);
  press("d");
  // Stops in the frame the floor goes, so the position checked below is where the Kid was at that
  // moment. The limit of 60 frames keeps a Kid that never arrives from looping forever.
  for (int i = 0; i < 60 && exists("FakeFloor"); ++i) frames(1);
  ASSERT_FALSE(exists("FakeFloor")) << "the Kid never reached the fake floor";
  EXPECT_LT(position("Kid").x, 0.5f) << "the floor went only after the Kid was over the gap";
  frames(50);
  EXPECT_LT(position("Kid").y, -3.0f);
}

TEST_F(TrapRun, PlatformEasesOutToXMinus8InHalfASecondAndItsZoneSwitchesOffAtOnce) {
  start("switches.json");
  frames(1);
  const engine::Vec3 from = position("Platform");
  const std::uint64_t entered = enter("SlideAwayZone");
  EXPECT_EQ(switchedFrame("SlideAwayZone", false), entered);
  EXPECT_EQ(sounds("AppleMove"), 1);
  // The slide begins in the frame of the entry. A fifth of the time in, quadratic ease-out
  // has covered 0.2 * (2 - 0.2) = 36 % of the way (a linear slide would have covered 20 %).
  frames(5);
  EXPECT_NEAR(position("Platform").x, from.x + (-8.0f - from.x) * 0.36f, 1e-3f);
  // This makes 24 of the 25 frames: the ease has covered 0.96 * (2 - 0.96) = 99.84 % of the way,
  // so the platform must still be just short of -8.
  frames(19);
  EXPECT_GT(position("Platform").x, -8.0f);
  frames(1);
  // Compared exactly: the last frame must land on the target itself, with y and z untouched.
  EXPECT_EQ(position("Platform"), engine::Vec3(-8.0f, from.y, from.z));
}

TEST_F(TrapRun, FloorSwapHappensInOneFrame) {
  start("switches.json");
  frames(1);
  const std::uint64_t entered = enter("SwapZone");
  // All four changes are held to the entry's frame, so there is no frame with both floors or with
  // neither.
  EXPECT_EQ(destroyedFrame("SwapZone"), entered);
  EXPECT_EQ(switchedFrame("SwapOld", false), entered);
  EXPECT_EQ(switchedFrame("SwapNew", true), entered);
  EXPECT_EQ(switchedFrame("SwapLever", false), entered);
  EXPECT_TRUE(object("SwapNew").activeInHierarchy());
}

TEST_F(TrapRun, VanishingFloorGoesOnTheFirstEntryAndLaterEntriesChangeNothing) {
  start("switches.json");
  frames(1);
  const std::uint64_t entered = enter("VanishZone");
  // Leaving makes the second enter a new entry rather than a longer stay. A zone that toggled its
  // floor would bring it back here.
  leave();
  enter("VanishZone");
  EXPECT_EQ(switchedFrame("VanishFloor", false), entered);
  EXPECT_FALSE(object("VanishFloor").activeSelf());
}

TEST_F(TrapRun, ABulletTakesTheCrackedSpikeWithItInTheSameFrame) {
  start("switches.json");
  frames(1);
  object("Bullet").transform().setPosition(position("CrackedSpike"));
  for (int i = 0; i < 5 && exists("CrackedSpike"); ++i) frames(1);
  // Must come before the comparison: two empty optionals are equal, so it would pass if neither
  // object had been destroyed.
  ASSERT_TRUE(destroyedFrame("CrackedSpike").has_value());
  EXPECT_EQ(destroyedFrame("Bullet"), destroyedFrame("CrackedSpike"));
}

TEST_F(TrapRun, TheKidsShotClearsAShootableSpikeFromItsTemplate) {
  start("shootable_spike.json");
  frames(1);
  engine::Scene& scene = engine().scene();
  // The return type is spelled out because a lambda would otherwise deduce a plain Object and try
  // to copy it.
  auto copy = [&](const char* holder, engine::Vec3 at) -> engine::Object& {
    return scene.instantiate(object(holder).getComponent<TemplateHolder>()->copy, at);
  };
  // The spike's centre is 4 units from the bullet. At 0.4 units a frame that is 10 frames, and the
  // loop's 25 allow for 10 units of flight.
  copy("SpikeHolder", {4, 0, 0});
  copy("BulletHolder", {0, 0, 0});
  // 20 units a second: the shot reaches the spike's near edge in about a fifth of a second.
  for (int i = 0; i < 25 && exists("SpikeCanShoot"); ++i) frames(1);
  ASSERT_TRUE(destroyedFrame("SpikeCanShoot").has_value()) << "the shot never cleared the spike";
  EXPECT_EQ(destroyedFrame("Bullet"), destroyedFrame("SpikeCanShoot"));
}

TEST_F(TrapRun, TheKidTouchingTheCrackedSpikeChangesNothingHere) {
  start("switches.json");
  frames(1);
  enter("CrackedSpike");
  // Gives a delayed effect time to show before the checks; the last one rules out the destruction
  // of anything, not just of these two.
  frames(3);
  EXPECT_TRUE(exists("CrackedSpike"));
  EXPECT_TRUE(exists("Kid"));
  EXPECT_TRUE(traced("destroy").empty());
}

TEST_F(TrapRun, SwitchHitTwiceOpensOnceAndClearsBothSpikesOneSecondAfterTheFirstHit) {
  start("switches.json");
  frames(1);
  const std::uint64_t hit = enter("Switch");
  leave();
  enter("Switch");
  EXPECT_EQ(sounds("物品消失"), 1);
  EXPECT_NE(object("Switch").getComponent<engine::Animator>()->currentState(), "Closed");
  // Half way through the fade the spikes are fading but still there.
  frames(static_cast<int>(hit + 25 - frameOf(trace_.back())));
  // The step count above is taken from the last traced frame because leaving and entering again
  // used up frames of their own. With the hit in frame 10 and the last record in frame 13, it runs
  // 22 frames, to frame 35.
  EXPECT_GT(alphaOf(object("Gate1")), 0.0f);
  EXPECT_LT(alphaOf(object("Gate1")), 1.0f);
  frames(30);
  // Fifty frames from the first hit. A second hit that restarted the wait would push this later.
  EXPECT_EQ(switchedFrame("Gate1", false), hit + 50);
  EXPECT_EQ(switchedFrame("Gate2", false), hit + 50);
  EXPECT_EQ(alphaOf(object("Gate1")), 0.0f);
  EXPECT_EQ(alphaOf(object("Gate2")), 0.0f);
}

class SwitchGoneDuringItsWait : public TrapRun, public ::testing::WithParamInterface<bool> {};

// The fade runs to its end without the switch, but switching the spikes off depends on the switch
// still being there when its wait ends.
TEST_P(SwitchGoneDuringItsWait, LeavesTheSpikesStandingButFadedOut) {
  const bool destroyIt = GetParam();
  start("switches.json");
  frames(1);
  enter("Switch");
  leave();
  // Twenty frames fall inside the fifty-frame wait, and the 40 after the removal go past its end,
  // so a wait that lived on would have switched the gates off by the checks.
  frames(20);
  if (destroyIt)
    engine().scene().destroy(object("Switch"));
  else
    object("Switch").setActive(false);
  frames(40);
  for (const char* gate : {"Gate1", "Gate2"}) {
    EXPECT_TRUE(object(gate).activeSelf()) << gate;
    EXPECT_EQ(alphaOf(object(gate)), 0.0f) << gate;
  }
}

INSTANTIATE_TEST_SUITE_P(Switch, SwitchGoneDuringItsWait, ::testing::Values(false, true),
                         [](const auto& test) { return test.param ? "Destroyed" : "SwitchedOff"; });

TEST_F(TrapRun, StretchingFigureAttacksAndSwitchesItsEdgeZoneOff) {
  start("switches.json");
  frames(1);
  const std::uint64_t entered = enter("Stretcher");
  frames(1);
  // Checked a frame later, but the zone must have gone off in the frame of the entry itself. Only
  // the animator's state is read as it stands after the extra frame.
  EXPECT_EQ(switchedFrame("EdgeZone", false), entered);
  EXPECT_EQ(object("Stretcher").getComponent<engine::Animator>()->currentState(), "Attack");
}

}  // namespace
