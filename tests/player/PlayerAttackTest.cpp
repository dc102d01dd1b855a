// The Kid's strike on a small field: the hit box's window after one press and after presses
// that overlap, the attack animation, one key doing all three things, and the strike going
// with the Kid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/PolygonCollider2D.h"
#include "game/GameController.h"
#include "tests/game/GameRun.h"

using namespace game_test;

namespace {

class Strike : public GameRun {
 protected:
  void startField() {
    start("../player/attacks.json");
    frames(3);
  }
  bool boxOn() { return object("HitBox").getComponent<engine::PolygonCollider2D>()->enabled(); }
};

struct Presses {
  std::string name;
  std::vector<int> at;      // frames, from the first press, at which J goes down
  std::vector<int> onFrom;  // the box is on for frames [onFrom[k], onTo[k])
  std::vector<int> onTo;
};

class StrikeWindow : public Strike, public ::testing::WithParamInterface<Presses> {};

// startTime 0.1 and time 0.2 at 50 frames a second: on 5 frames (0.1 s) after a press, off 10
// frames (0.2 s) after that. Overlapping presses run side by side, so the earliest off wins.
TEST_P(StrikeWindow, TheHitBoxIsOnExactlyInItsWindow) {
  const Presses& c = GetParam();
  startField();
  ASSERT_FALSE(boxOn());
  std::vector<bool> on;
  std::size_t next = 0;
  for (int f = 0; f < 60; ++f) {
    const bool down = next < c.at.size() && c.at[next] == f;
    if (down) {
      press("j");
      ++next;
    }
    frames(1);
    if (down) release("j");
    on.push_back(boxOn());
  }
  for (int f = 0; f < 60; ++f) {
    bool want = false;
    for (std::size_t k = 0; k < c.onFrom.size(); ++k) want = want || (f >= c.onFrom[k] && f < c.onTo[k]);
    EXPECT_EQ(on[static_cast<std::size_t>(f)], want)
        << "frame " << f << " (" << f * 0.02 << " s after the first press)";
  }
}

INSTANTIATE_TEST_SUITE_P(Presses, StrikeWindow,
                         ::testing::Values(Presses{"One", {0}, {5}, {15}},
                                           // on at 0.1 and 0.2, off at 0.3 and 0.4: off from 0.3
                                           Presses{"Overlapping", {0, 5}, {5}, {15}},
                                           // the second on at 0.4 comes after the first off at 0.3
                                           Presses{"Apart", {0, 15}, {5, 20}, {15, 30}},
                                           // on at 0.1, off at 0.3, on again at 0.36, off at 0.56
                                           Presses{"OnAgainAfterOff", {0, 13}, {5, 18}, {15, 28}}),
                         [](const auto& test) { return test.param.name; });

TEST_F(Strike, OnePressStrikesShootsAndSaves) {
  startField();
  tap("j");
  // The strike: the Kid's attack animation plays.
  EXPECT_EQ(liveKid().getComponent<engine::Animator>()->currentState(), "Attack");
  // The shot.
  EXPECT_EQ(sounds("Bullet"), 1);
  EXPECT_NE(engine().scene().find("Bullet"), nullptr);
  // The save (the Kid stands in the save zone).
  EXPECT_TRUE(GameController::hasSavedGame);
  frames(5);
  EXPECT_TRUE(boxOn());
  // Z is the same action.
  tap("z");
  EXPECT_EQ(sounds("Bullet"), 2);
}

TEST_F(Strike, AHeldKeyStrikesOnce) {
  startField();
  press("j");
  frames(40);
  release("j");
  EXPECT_EQ(sounds("Bullet"), 1);
  EXPECT_FALSE(boxOn());
}

TEST_F(Strike, TheStrikeGoesWithTheKid) {
  startField();
  tap("j");
  frames(2);
  engine().scene().destroy(liveKid());
  frames(1);
  ASSERT_EQ(kid(), nullptr);
  // Neither a press nor the pending window does anything now (and nothing is left to crash).
  tap("j");
  frames(20);
  EXPECT_EQ(sounds("Bullet"), 1);
  EXPECT_EQ(engine().scene().find("HitBox"), nullptr);
}

}  // namespace
