// The Kid's shot and its bullet, with the real bullet template: where the bullet starts, the
// way it flies after the Kid has faced either way, and its squared flight limit.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Rigidbody2D.h"
#include "player/Bullet.h"
#include "tests/game/GameRun.h"

using namespace game_test;

namespace {

class Shot : public GameRun {
 protected:
  void startField() {
    start("../player/attacks.json");
    frames(3);
  }
  /// Walks `key` for a few frames and stops, leaving the Kid facing that way.
  void face(const char* key) {
    press(key);
    frames(6);
    release(key);
    frames(4);
  }
  engine::Object* bullet() { return engine().scene().find("Bullet"); }
};

struct Facing {
  const char* key;
  float direction;
};

class ShotFacing : public Shot, public ::testing::WithParamInterface<Facing> {};

// Standing still, the bullet follows the way the Kid last faced: it leaves from the gun at the
// Kid's front and flies straight that way at its speed.
TEST_P(ShotFacing, TheBulletFliesTheWayTheKidFaced) {
  const Facing c = GetParam();
  startField();
  face(c.key);
  ASSERT_NEAR(kidVelocity().x, 0.0f, 1e-6f);
  const engine::Vec3 kidAt = kidPosition();
  tap("j");
  engine::Object* b = bullet();
  ASSERT_NE(b, nullptr);
  const auto& state = *b->getComponent<Bullet>();
  EXPECT_NEAR(state.startPos.x, kidAt.x + 0.5f * c.direction, 1e-4f);
  EXPECT_NEAR(b->transform().right().x, c.direction, 1e-6f);
  const engine::Vec2 v = b->getComponent<engine::Rigidbody2D>()->velocity();
  EXPECT_NEAR(v.x, 20.0f * c.direction, 1e-4f);
  EXPECT_NEAR(v.y, 0.0f, 1e-4f);
  frames(10);
  EXPECT_NEAR(b->transform().position().x - state.startPos.x, 20.0f * 0.22f * c.direction, 1e-3f);
  EXPECT_NEAR(b->transform().position().y, state.startPos.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Ways, ShotFacing, ::testing::Values(Facing{"d", 1.0f}, Facing{"a", -1.0f}),
                         [](const auto& test) { return test.param.direction > 0 ? "Right" : "Left"; });

// speed 20 and arrawDistance 100 (square units): 0.4 units a frame, so the bullet is still
// there at 10.0 units (frame 25 of its flight) and gone at the end of the frame that takes it
// past 10, half a second after the shot.
TEST_F(Shot, TheBulletGoesOnTheFirstFramePastItsSquaredLimit) {
  startField();
  tap("j");
  engine::Object* b = bullet();
  ASSERT_NE(b, nullptr);
  const engine::Vec3 from = b->getComponent<Bullet>()->startPos;
  float last = 0.0f;
  int flown = 1;  // the frame of the shot moved it once already
  while (bullet() && flown < 100) {
    last = (b->transform().position() - from).magnitude();
    frames(1);
    ++flown;
  }
  ASSERT_EQ(bullet(), nullptr);
  EXPECT_LE(last, 10.0f + 1e-4f);
  EXPECT_GT(last + 0.4f, 10.0f);
  EXPECT_GE(flown, 25);
  EXPECT_LE(flown, 26);
  EXPECT_EQ(traced("destroy").size(), 1u);
}

}  // namespace
