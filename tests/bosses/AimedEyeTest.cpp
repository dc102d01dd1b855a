// The aimed eye (waits, aims once at the Kid, flies straight on) and the eye that only spins
// and expires.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bosses/DestroyGodEye.h"
#include "bosses/GodEye.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/bosses/SpawnerRun.h"

using namespace boss_test;

namespace {

class AimedEye : public SpawnerRun {
 protected:
  void startField() {
    startBosses("aimed_eyes.json");
    frames(2);
  }
  engine::Object& eyeObject() { return object("Eye"); }
  GodEye& eye() { return *eyeObject().getComponent<GodEye>(); }
  engine::Vec2 velocity() { return eyeObject().getComponent<engine::Rigidbody2D>()->velocity(); }
  /// Switches the eye on at `at` with `delay`; returns its first frame.
  int launch(engine::Vec3 at, float delay = 0.2f) {
    eyeObject().transform().setPosition(at);
    eye().delayTimeToMove = delay;
    eyeObject().setActive(true);
    return frameNow();
  }
  /// The frame of the only "AppleMove", or -1.
  int aimFrame() const {
    const auto s = events("sound", "AppleMove");
    return s.size() == 1 ? s[0].frame : -1;
  }
};

// The attack comes delayTimeToMove after the eye's first frame, read at that frame (a later
// change does nothing), and never within the eye's own start-up, even for no delay at all.
struct Delay {
  const char* name;
  float delayTimeToMove;
  int framesAfterFirst;
};

class AttackTime : public AimedEye, public ::testing::WithParamInterface<Delay> {};

TEST_P(AttackTime, CountsFromTheFirstFrame) {
  const Delay& c = GetParam();
  startField();
  const int first = launch({4, 3.45f, 0}, c.delayTimeToMove);
  frames(1);
  eye().delayTimeToMove = 100.0f;
  EXPECT_EQ(sounds("AppleMove"), 0);
  EXPECT_EQ(velocity(), (engine::Vec2{0, 0}));
  frames(c.framesAfterFirst + 5);
  EXPECT_EQ(aimFrame(), first + c.framesAfterFirst);
}

INSTANTIATE_TEST_SUITE_P(Delays, AttackTime,
                         ::testing::Values(Delay{"None", 0.0f, 1}, Delay{"Short", 0.2f, 10},
                                           Delay{"OneSecond", 1.0f, 50}),
                         [](const auto& test) { return std::string(test.param.name); });

// The aim: the unit vector to the Kid in 3D times speed, of which the plane part is the
// velocity; no direction at all (closer than 0.00001) gives none, with the sound all the same.
struct Aim {
  const char* name;
  engine::Vec3 start;
  engine::Vec2 velocity;
};

class AimAtKid : public AimedEye, public ::testing::WithParamInterface<Aim> {};

TEST_P(AimAtKid, SetsTheVelocityOnce) {
  const Aim& c = GetParam();
  startField();
  launch(c.start);
  frames(12);
  ASSERT_EQ(sounds("AppleMove"), 1);
  const engine::Vec2 v = velocity();
  EXPECT_NEAR(v.x, c.velocity.x, 1e-4f);
  EXPECT_NEAR(v.y, c.velocity.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, AimAtKid,
    ::testing::Values(Aim{"DownLeft", {4, 3.45f, 0}, {-4, -3}}, Aim{"DownRight", {-3, 4.45f, 0}, {3, -4}},
                      // Depth counts in the aim and is then dropped: slower in the plane.
                      Aim{"BehindTheKid", {3, 0.45f, 4}, {-3, 0}}, Aim{"OnTheKid", {0, 0.45f, 0}, {0, 0}},
                      Aim{"JustOffTheKid", {0.000005f, 0.45f, 0}, {0, 0}},
                      Aim{"JustFarEnough", {0.00002f, 0.45f, 0}, {-5, 0}}),
    [](const auto& test) { return std::string(test.param.name); });

// Once launched the eye flies on along its aim, whatever the Kid does, past the point it
// aimed at; it spins at roSpeed per step all the while and does not remove itself.
TEST_F(AimedEye, KeepsItsCourseAfterTheKidMoves) {
  startField();
  const int first = launch({4, 3.45f, 0});
  for (int f = 0; f < 12 && sounds("AppleMove") == 0; ++f) frames(1);
  ASSERT_EQ(sounds("AppleMove"), 1);
  const engine::Vec3 from = eyeObject().transform().position();
  liveKid().transform().setPosition({-6, 6, 0});
  frames(75);
  const engine::Vec3 at = eyeObject().transform().position();
  EXPECT_NEAR(velocity().x, -4.0f, 1e-4f);
  EXPECT_NEAR(velocity().y, -3.0f, 1e-4f);
  EXPECT_NEAR(at.x, from.x - 4.0f * 1.5f, 1e-3f);
  EXPECT_NEAR(at.y, from.y - 3.0f * 1.5f, 1e-3f);
  EXPECT_LT(at.y, 0.45f) << "past the point of aim";
  EXPECT_EQ(sounds("AppleMove"), 1);
  // -4 degrees a step since it came on, one step a frame.
  const int steps = frameNow() - first;
  EXPECT_NEAR(eyeObject().transform().localEulerAngles().z,
              std::fmod(360.0f * 2 - 4.0f * static_cast<float>(steps), 360.0f), 1e-2f);
  EXPECT_TRUE(engine().scene().find("Eye"));
}

// With the Kid gone by the time of the attack, the eye stays where it is and says nothing.
TEST_F(AimedEye, TheKidGoneWhileItWaitsMeansNoAttack) {
  startField();
  const engine::Vec3 start{4, 3.45f, 0};
  launch(start, 0.5f);
  frames(5);
  engine().scene().destroy(liveKid());
  frames(40);
  EXPECT_EQ(kid(), nullptr);
  EXPECT_EQ(sounds("AppleMove"), 0);
  EXPECT_EQ(velocity(), (engine::Vec2{0, 0}));
  EXPECT_EQ(eyeObject().transform().position(), start);
}

// An eye without its body is reported once; it still attacks (the sound), it just cannot fly.
TEST_F(AimedEye, AMissingBodyIsReportedAndNothingBreaks) {
  startField();
  object("BodylessEye").setActive(true);
  frames(5);
  EXPECT_EQ(sounds("AppleMove"), 1);
  int said = 0;
  for (const auto& w : engine().log().warnings())
    if (w.find("BodylessEye") != std::string::npos && w.find("rb2d") != std::string::npos) ++said;
  EXPECT_EQ(said, 1);
  EXPECT_EQ(object("BodylessEye").transform().position(), (engine::Vec3{4, 3.45f, 0}));
}

// The short-lived eye goes destroyTime after its first frame (at the end of the first frame
// at or after it), spinning until then.
struct Expiry {
  const char* name;
  float destroyTime;
  int lastFrame;  // frames after its first in which it goes
};

class ShortEye : public AimedEye, public ::testing::WithParamInterface<Expiry> {};

TEST_P(ShortEye, IsGoneAfterDestroyTime) {
  const Expiry& c = GetParam();
  startField();
  object("ShortEye").getComponent<DestroyGodEye>()->destroyTime = c.destroyTime;
  object("ShortEye").setActive(true);
  const int first = frameNow();
  frames(1);
  if (c.lastFrame > 0) {
    frames(2);
    EXPECT_NEAR(object("ShortEye").transform().localEulerAngles().z, 30.0f, 1e-3f) << "10 degrees a step";
  }
  frames(c.lastFrame + 5);
  const auto gone = events("destroy", "ShortEye");
  ASSERT_EQ(gone.size(), 1u);
  EXPECT_EQ(gone[0].frame, first + c.lastFrame);
  EXPECT_EQ(engine().scene().find("ShortEye"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Times, ShortEye,
                         ::testing::Values(Expiry{"HalfSecond", 0.5f, 25}, Expiry{"AtOnce", 0.0f, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
