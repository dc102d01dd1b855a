// The camera rig: where it starts, how it follows inside a rectangle, and that it holds once
// the Kid is gone; the shake on request.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "game/CameraFollow.h"
#include "game/CameraShake.h"
#include "game/GameController.h"
#include "tests/game/GameRun.h"

using namespace game_test;

namespace {

class CameraRig : public GameRun {
 protected:
  CameraFollow& follow() { return *object("Camera").getComponent<CameraFollow>(); }
  engine::Vec3 rig() { return object("Camera").transform().position(); }
};

TEST_F(CameraRig, WithoutASaveTheViewStartsOnTheFirstCameraPointAndStaysThere) {
  start("stage.json");  // the rig stands at (0, 0) in the file
  frames(1);
  EXPECT_EQ(rig(), (engine::Vec3{0, -150, 0}));
  EXPECT_EQ(follow().minPosition, (engine::Vec2{0, -150}));
  EXPECT_EQ(follow().maxPosition, (engine::Vec2{0, -150}));
  press("d");
  frames(30);
  release("d");
  tap("space", 5);
  frames(20);
  EXPECT_EQ(rig(), (engine::Vec3{0, -150, 0}));
}

TEST_F(CameraRig, TheStartFollowsTheSavedCameraPoint) {
  GameController::camPos = {50, -200, 7};
  start("stage.json");
  frames(1);
  EXPECT_EQ(rig(), (engine::Vec3{50, -200, 0}));  // z starts at 0, whatever the save's
  EXPECT_EQ(follow().minPosition, (engine::Vec2{50, -200}));
}

// With a real rectangle the rig covers `smoothing` of the remaining way to the Kid's position,
// clamped to the rectangle, every frame; smoothing is clamped to 0..1.
struct SmoothingCase {
  const char* name;
  float smoothing;
  float share;  // share of the way covered in one frame
};

class Smoothing : public CameraRig, public ::testing::WithParamInterface<SmoothingCase> {};

TEST_P(Smoothing, CoversItsShareOfTheRemainingWayEachFrame) {
  start("stage.json");
  frames(5);  // the Kid rests at (0, ~0.465)
  follow().smoothing = GetParam().smoothing;
  // The rectangle leaves the Kid's y free but holds x at 2 or more.
  follow().SetCamPosLimit({2, -10}, {6, 10});
  const engine::Vec3 kidAt = kidPosition();
  const engine::Vec3 goal{2, kidAt.y, 0};
  engine::Vec3 expected = rig();
  for (int f = 0; f < 3; ++f) {
    frames(1);
    expected = expected + (goal - expected) * GetParam().share;
    EXPECT_NEAR(rig().x, expected.x, 1e-3f) << "frame " << f;
    EXPECT_NEAR(rig().y, expected.y, 1e-3f) << "frame " << f;
  }
}

INSTANTIATE_TEST_SUITE_P(Values, Smoothing,
                         ::testing::Values(SmoothingCase{"Zero", 0.0f, 0.0f},
                                           SmoothingCase{"Half", 0.5f, 0.5f},
                                           SmoothingCase{"One", 1.0f, 1.0f},
                                           SmoothingCase{"AboveOne", 1.5f, 1.0f},
                                           SmoothingCase{"Negative", -1.0f, 0.0f}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(CameraRig, SmoothingOneJumpsToTheClampedGoalAtOnce) {
  start("stage.json");
  frames(5);
  follow().smoothing = 1.0f;
  follow().SetCamPosLimit({-1, -1}, {1, 0.2f});
  frames(1);
  EXPECT_NEAR(rig().x, kidPosition().x, 1e-5f);
  EXPECT_FLOAT_EQ(rig().y, 0.2f);
}

TEST_F(CameraRig, OnceTheKidIsGoneTheViewHolds) {
  start("stage.json");
  frames(2);
  follow().smoothing = 0.2f;
  follow().SetCamPosLimit({-100, -200}, {100, 200});
  press("d");
  for (int f = 0; f < 200 && kid(); ++f) frames(1);
  ASSERT_EQ(kid(), nullptr);
  const engine::Vec3 held = rig();
  frames(20);
  EXPECT_EQ(rig(), held);
}

TEST_F(CameraRig, ShakeFiresTheCamerasShakeAnimation) {
  start("stage.json");
  frames(1);
  auto* anim = object("Camera").getComponent<engine::Animator>();
  EXPECT_EQ(anim->currentState(), "Still");
  // Through the registered method, as a scene event would call it.
  ASSERT_TRUE(
      engine::ComponentRegistry::instance().invoke(*object("Camera").getComponent<CameraShake>(), "Shake"));
  frames(1);
  EXPECT_EQ(anim->currentState(), "Shake");
  frames(20);
  EXPECT_EQ(anim->currentState(), "Still");
}

}  // namespace
