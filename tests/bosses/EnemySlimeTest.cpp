// The patrolling slime (walk, pause, turn, walk back) and the timed removal of DestroySlime.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bosses/EnemySlime.h"
#include "tests/bosses/SpawnerRun.h"

using namespace boss_test;

namespace {

class Patrol : public SpawnerRun {
 protected:
  EnemySlime& slime() { return *object("Slime").getComponent<EnemySlime>(); }
  engine::Vec3 at() { return object("Slime").transform().position(); }
  float facing() { return object("Slime").transform().right().x; }
};

struct Leg {
  std::string name;
  float waitTime;
  float startX;
  int pauseFrames;  // frames from first coming within 0.1 of spot 0 to the turn
};

class PatrolLeg : public Patrol, public ::testing::WithParamInterface<Leg> {};

// Walk to spot 0 at 2 units a second, never past it; stand for waitTime once within 0.1 (a
// slime that starts there stands first); then turn about and head for spot 1.
TEST_P(PatrolLeg, WalksStandsAndTurnsAtTheSpot) {
  const Leg c = GetParam();
  startBosses("slime.json");
  slime().waitTime = c.waitTime;
  object("Slime").transform().setPosition({c.startX, 0.4f, 2});
  int within = -1, turned = -1;
  float x = c.startX;
  for (int f = 0; f < 200 && turned < 0; ++f) {
    frames(1);
    const engine::Vec3 p = at();
    EXPECT_EQ(p.z, 0.0f);
    EXPECT_NEAR(p.y, 0.4f, 1e-6f);
    EXPECT_LE(std::abs(p.x - x), 2.0f * 0.02f + 1e-5f) << "frame " << f;
    EXPECT_GE(p.x, -2.0f) << "never past the spot";
    x = p.x;
    if (within < 0 && std::abs(p.x + 2.0f) < 0.1f) within = f;
    if (slime().i == 1) turned = f;
  }
  ASSERT_GE(within, 0);
  ASSERT_GE(turned, 0);
  EXPECT_NEAR(turned - within, c.pauseFrames, 1) << "pause of " << c.waitTime << " s";
  EXPECT_FALSE(slime().movingRight);
  EXPECT_NEAR(facing(), -1.0f, 1e-6f);
  // On toward spot 1, with the pause ready again.
  EXPECT_FLOAT_EQ(slime().waitTime, c.waitTime);
  frames(10);
  EXPECT_GT(at().x, -2.0f + 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Legs, PatrolLeg,
                         ::testing::Values(Leg{"Pauses", 0.5f, 0.0f, 25}, Leg{"NoPause", 0.0f, 0.0f, 0},
                                           Leg{"NegativeWait", -1.0f, 0.0f, 0},
                                           Leg{"StartsAtTheSpot", 0.5f, -1.95f, 25}),
                         [](const auto& test) { return test.param.name; });

TEST_F(Patrol, GoesBackAndForthTurningAtBothEnds) {
  startBosses("slime.json");
  float minX = 0, maxX = 0;
  int turnsRight = 0;
  bool wasRight = true;
  // Spot to spot is 2 s of walking and 0.5 s of standing: 8 s is more than three legs.
  for (int f = 0; f < 400; ++f) {
    frames(1);
    minX = std::min(minX, at().x);
    maxX = std::max(maxX, at().x);
    if (!wasRight && slime().movingRight) ++turnsRight;
    wasRight = slime().movingRight;
  }
  EXPECT_FLOAT_EQ(minX, -2.0f);
  EXPECT_FLOAT_EQ(maxX, 2.0f);
  EXPECT_GE(turnsRight, 1);
  EXPECT_NEAR(facing(), slime().movingRight ? 1.0f : -1.0f, 1e-6f);
}

TEST_F(Patrol, DestroySlimeRemovesItsObjectAfterItsTimeFromFirstSwitchOn) {
  startBosses("slime.json");
  frames(20);  // switched off all this while: the clock has not started
  object("Expiring").setActive(true);
  const double on = engine().time().time;
  for (int f = 0; f < 200 && engine().scene().find("Expiring"); ++f) frames(1);
  const auto gone = events("destroy", "Expiring");
  ASSERT_EQ(gone.size(), 1u);
  EXPECT_NEAR(gone[0].t - on, 1.5, 0.02 + 1e-6);
}

}  // namespace
