// The kill rule and the damage count, on a small stage: only "Enemy" kills, a kill shows the
// game-over picture, sounds once and removes the Kid; damage counts down to a standstill.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameController.h"
#include "player/HealthBar.h"
#include "player/PlayerHealth.h"
#include "tests/game/GameRun.h"

using namespace game_test;

namespace {

class Health : public GameRun {
 protected:
  PlayerHealth& health() { return *kid()->getComponent<PlayerHealth>(); }
  std::string label() { return object("HealthText").getComponent<engine::Text>()->text; }
  float fill() { return object("HealthFill").getComponent<engine::Image>()->fillAmount; }
};

TEST_F(Health, OnlyAnEnemyKillsAndTheKillShowsThePictureSoundsOnceAndRemovesTheKid) {
  start("stage.json");
  frames(2);
  press("d");
  // The zones tagged Untagged, Spike, Bullet, Player and CameraFollow lie at x 12 to 16.
  while (kid() && kidPosition().x < 17.0f) frames(1);
  ASSERT_NE(kid(), nullptr) << "a harmless zone killed the Kid";
  EXPECT_TRUE(GameController::isGameAlive);
  EXPECT_EQ(sounds("Death"), 0);
  // The spike at x = 20.
  for (int f = 0; f < 60 && GameController::isGameAlive; ++f) frames(1);
  EXPECT_FALSE(GameController::isGameAlive);
  EXPECT_EQ(kid(), nullptr);  // gone at the end of the frame of the touch
  EXPECT_FALSE(GameController::playerTransform);
  EXPECT_TRUE(object("GameOver").activeSelf());
  EXPECT_EQ(sounds("Death"), 1);
  EXPECT_EQ(traced("destroy").size(), 1u);
  // Keys move nothing now; the overlay still replays.
  frames(10);
  tap("r");
  frames(1);
  ASSERT_NE(kid(), nullptr);
  EXPECT_TRUE(GameController::isGameAlive);
  EXPECT_FALSE(object("GameOver").activeSelf());
}

TEST_F(Health, TwoHazardsInOneStepKillOnce) {
  start("stage.json");
  frames(2);
  // A second spike on top of the first: both are entered in the same step.
  engine::Object& spike2 = engine().scene().createObject("Spike2");
  spike2.setTag("Enemy");
  spike2.transform().setPosition({20, 0.5f, 0});
  auto& box = spike2.addComponent<engine::BoxCollider2D>();
  box.isTrigger = true;
  box.size = {0.8f, 0.8f};
  engine().scene().finishBuild();
  press("d");
  for (int f = 0; f < 200 && GameController::isGameAlive; ++f) frames(1);
  EXPECT_FALSE(GameController::isGameAlive);
  frames(1);
  EXPECT_EQ(sounds("Death"), 1);
  EXPECT_EQ(traced("destroy").size(), 1u);
}

TEST_F(Health, DamageCountsDownAndStopsTheKidAtZeroWithoutThePictureOrTheSound) {
  start("stage.json");
  frames(2);
  PlayerHealth& h = health();
  ASSERT_EQ(h.health, 3);
  h.DamagePlayer(2);
  EXPECT_EQ(h.health, 1);
  EXPECT_EQ(HealthBar::HealthCurrent, 1);
  frames(1);
  EXPECT_EQ(label(), "1/0");
  EXPECT_TRUE(GameController::isGameAlive);

  press("d");
  frames(5);
  ASSERT_GT(kidVelocity().x, 0.0f);
  h.DamagePlayer(2);
  EXPECT_EQ(h.health, 0);
  EXPECT_EQ(HealthBar::HealthCurrent, 0);
  EXPECT_FALSE(GameController::isGameAlive);
  EXPECT_FLOAT_EQ(kidVelocity().x, 0.0f);
  frames(10);
  EXPECT_FLOAT_EQ(kidVelocity().x, 0.0f);  // the run rule no longer runs
  ASSERT_NE(kid(), nullptr);
  EXPECT_FALSE(object("GameOver").activeSelf());
  EXPECT_EQ(sounds("Death"), 0);
  EXPECT_EQ(label(), "0/0");
}

TEST_F(Health, AStoppedKidStillDiesOnAnEnemy) {
  start("stage.json");
  frames(2);
  health().DamagePlayer(5);
  ASSERT_FALSE(GameController::isGameAlive);
  kid()->transform().setPosition({20, 0.45f, 0});
  frames(2);
  EXPECT_EQ(kid(), nullptr);
  EXPECT_EQ(sounds("Death"), 1);
  EXPECT_TRUE(object("GameOver").activeSelf());
}

// What DamagePlayer leaves for a starting health and a damage.
struct DamageCase {
  const char* name;
  int health;
  int damage;
  int left;
};

class Damage : public Health, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(Damage, NeverBelowZeroNegativeRaises) {
  start("stage.json");
  frames(1);
  health().health = GetParam().health;
  health().DamagePlayer(GetParam().damage);
  EXPECT_EQ(health().health, GetParam().left);
  EXPECT_EQ(HealthBar::HealthCurrent, GetParam().left);
  EXPECT_EQ(GameController::isGameAlive, GetParam().left > 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Damage,
                         ::testing::Values(DamageCase{"MoreThanLeft", 3, 7, 0},
                                           DamageCase{"Exactly", 3, 3, 0}, DamageCase{"Negative", 3, -2, 5},
                                           DamageCase{"Zero", 3, 0, 3},
                                           DamageCase{"HugeDamage", 3, INT_MAX, 0},
                                           DamageCase{"HugeHeal", INT_MAX - 1, INT_MIN, INT_MAX}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(Health, TheBarShowsCountOverMaximumAndIsHiddenWhileTheMaximumIsZero) {
  start("stage.json");
  const auto shown = [&] {
    const bool bar = object("HealthFill").getComponent<engine::Image>()->enabled();
    EXPECT_EQ(object("HealthText").getComponent<engine::Text>()->enabled(), bar);
    return bar;
  };
  frames(1);
  EXPECT_FALSE(shown());  // nothing gives a maximum: no "0/0" over an empty bar
  EXPECT_EQ(label(), "0/0");
  EXPECT_FLOAT_EQ(fill(), 0.0f);  // not NaN: the scene's 0.5 is replaced by an empty bar
  HealthBar::HealthCurrent = 3;
  HealthBar::HealthMax = 5;
  frames(1);
  EXPECT_TRUE(shown());
  EXPECT_EQ(label(), "3/5");
  EXPECT_FLOAT_EQ(fill(), 0.6f);
  HealthBar::HealthMax = 0;
  frames(1);
  EXPECT_FALSE(shown());
  EXPECT_EQ(label(), "3/0");
  EXPECT_FLOAT_EQ(fill(), 0.0f);
}

TEST_F(Health, TheCountersSurviveTheReplay) {
  start("stage.json");
  frames(1);
  health().DamagePlayer(1);
  tap("r");
  frames(2);
  EXPECT_EQ(HealthBar::HealthCurrent, 2);
  EXPECT_EQ(label(), "2/0");
  EXPECT_EQ(health().health, 3);  // a fresh Kid has the scene's health
}

}  // namespace
