// The thrown spike's template on its own: its aim at the Kid when it starts, its flight, its
// spin each physics step, and a throw when the Kid is gone.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/traps/TrapRun.h"
#include "traps/AutoAtkSpike.h"

using namespace traps_test;

namespace {

constexpr float kSpeed = 10.0f;

class ThrownSpike : public TrapRun {
 protected:
  // A copy at `at` with `speed`, after the frame in which it started.
  engine::Object& throwAt(engine::Vec3 at, float speed = kSpeed) {
    engine::Object& spike =
        engine().scene().instantiate(object("Thrower").getComponent<TemplateHolder>()->copy, at);
    spike.getComponent<AutoAtkSpike>()->speed = speed;
    frames(1);
    return spike;
  }
  static engine::Vec2 velocity(engine::Object& spike) {
    return spike.getComponent<engine::Rigidbody2D>()->velocity();
  }
};

struct Aim {
  const char* name;
  engine::Vec3 kidFromSpike;
  engine::Vec2 expected;
};
// Failures name the row.
void PrintTo(const Aim& row, std::ostream* os) { *os << row.name; }

class SpikeAim : public ThrownSpike, public ::testing::WithParamInterface<Aim> {};

TEST_P(SpikeAim, FliesStraightAtWhereTheKidWasAtTheSpeedOfTheTemplate) {
  const Aim& row = GetParam();
  start("auto_atk_spike.json");
  frames(1);
  const engine::Vec3 at{5, 5, 0};
  putKid(at + row.kidFromSpike);
  frames(1);
  engine::Object& spike = throwAt(at);
  EXPECT_NEAR(velocity(spike).x, row.expected.x, 1e-5f);
  EXPECT_NEAR(velocity(spike).y, row.expected.y, 1e-5f);
  // Set once: the Kid moving away later does not steer it.
  putKid({-50, -50, 0});
  frames(10);
  EXPECT_NEAR(velocity(spike).x, row.expected.x, 1e-5f);
  EXPECT_NEAR(velocity(spike).y, row.expected.y, 1e-5f);
  // Eleven steps: the frame it started in has its step too.
  const engine::Vec3 flown = spike.transform().position() - at;
  EXPECT_NEAR(flown.x, row.expected.x * 0.22f, 1e-4f);
  EXPECT_NEAR(flown.y, row.expected.y * 0.22f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Throws, SpikeAim,
                         ::testing::Values(Aim{"KidThreeLeftFourBelow", {-3, -4, 0}, {-6, -8}},
                                           Aim{"KidThreeRightFourAbove", {3, 4, 0}, {6, 8}},
                                           Aim{"KidStraightLeft", {-2, 0, 0}, {-10, 0}},
                                           Aim{"KidOnTheSpike", {0, 0, 0}, {0, 0}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ThrownSpike, SpinsByItsRateEveryPhysicsStep) {
  start("auto_atk_spike.json");
  frames(1);
  engine::Object& spike = throwAt({5, 0, 0});
  const float roSpeed = spike.getComponent<AutoAtkSpike>()->roSpeed;
  ASSERT_GT(roSpeed, 0.0f);
  const float before = spike.transform().localEulerAngles().z;
  frames(10);
  EXPECT_NEAR(std::fmod(spike.transform().localEulerAngles().z - before + 360.0f, 360.0f),
              std::fmod(10 * roSpeed, 360.0f), 1e-3f);
}

TEST_F(ThrownSpike, WithTheKidGoneItOnlySpinsInPlace) {
  start("auto_atk_spike.json");
  frames(1);
  engine().scene().destroy(object("Kid"));
  frames(1);
  const engine::Vec3 at{5, 5, 0};
  engine::Object& spike = throwAt(at);
  const float before = spike.transform().localEulerAngles().z;
  frames(10);
  EXPECT_EQ(velocity(spike), engine::Vec2(0, 0));
  EXPECT_EQ(spike.transform().position(), at);
  EXPECT_NE(spike.transform().localEulerAngles().z, before);
  EXPECT_EQ(traced("spawn", "\"name\":\"AutoAtkSpike\"").size(), 1u);
}

TEST_F(ThrownSpike, ExpiresLongAfterItHasLeftTheStage) {
  start("auto_atk_spike.json");
  frames(1);
  throwAt({5, 5, 0});
  frames(7 * 50);
  EXPECT_TRUE(exists("AutoAtkSpike"));
  frames(2 * 50);
  EXPECT_FALSE(exists("AutoAtkSpike"));
}

}  // namespace
