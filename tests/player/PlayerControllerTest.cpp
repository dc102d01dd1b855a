// The Kid's movement rules, played headless on a practice field with scripted keys: the jump
// rules as tables, the facing thresholds, diagonal input, walking off a ledge, and how soon a
// press moves the Kid.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "game/GameController.h"
#include "tests/game/GameRun.h"

using namespace game_test;

namespace {

class Movement : public GameRun {
 protected:
  /// Starts the field and lets the Kid settle on the floor.
  void startOnField() {
    start("field.json");
    frames(5);
    ASSERT_TRUE(controller().isGround);
  }
  /// The vertical velocity a step leaves behind when a rule held it at `speed` (gravity acts
  /// within the step after the rule).
  float heldVy(float speed) {
    const float g = engine().system<engine::PhysicsWorld>()->gravity().y;
    const float scale = kid()->getComponent<engine::Rigidbody2D>()->gravityScale;
    return speed + g * scale * static_cast<float>(engine().time().fixedDeltaTime);
  }
  bool heldAt(float speed) { return std::abs(kidVelocity().y - heldVy(speed)) < 1e-4f; }
  /// Frames, from now, in which the Kid's vertical velocity was held at `speed`, out of `n`.
  int heldFrames(float speed, int n) {
    int held = 0;
    for (int i = 0; i < n; ++i) {
      frames(1);
      held += heldAt(speed) ? 1 : 0;
    }
    return held;
  }
};

// A jump rises at jumpSpeed for as many physics steps as the button is held, at most
// jumpTime's worth (the take-off step counts), then gravity takes over.
struct HoldCase {
  const char* name;
  int heldFrames;
  int risingSteps;
};

class JumpHold : public Movement, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(JumpHold, RisesAtJumpSpeedWhileHeldUpToJumpTime) {
  startOnField();
  const PlayerController& c = controller();
  // jumpTime 0.19 s is ten steps of 0.02 s.
  ASSERT_FLOAT_EQ(c.jumpTime, 0.19f);
  press("space");
  int rising = 0;
  for (int f = 0; f < GetParam().heldFrames; ++f) {
    frames(1);
    rising += heldAt(c.jumpSpeed) ? 1 : 0;
  }
  release("space");
  rising += heldFrames(c.jumpSpeed, 40);
  EXPECT_EQ(rising, GetParam().risingSteps);
  EXPECT_EQ(sounds("Jump"), 1);
  EXPECT_EQ(sounds("DoubleJump"), 0);
}

INSTANTIATE_TEST_SUITE_P(Rules, JumpHold,
                         ::testing::Values(HoldCase{"Tap", 1, 1}, HoldCase{"ThreeFrames", 3, 3},
                                           HoldCase{"JustUnderJumpTime", 9, 9},
                                           HoldCase{"PastJumpTime", 20, 10}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(Movement, AfterTheReleaseTheRiseSlowsUnderGravity) {
  startOnField();
  tap("space", 2);
  frames(1);
  const float vy1 = kidVelocity().y;
  frames(1);
  const float vy2 = kidVelocity().y;
  EXPECT_LT(vy1, heldVy(controller().jumpSpeed));
  EXPECT_LT(vy2, vy1);
  EXPECT_FALSE(controller().jumping);
}

TEST_F(Movement, HoldingThroughTheLandingJumpsAgainAtOnce) {
  startOnField();
  const float floorY = kidPosition().y;
  press("space");
  int landedFrames = 0;  // frames that ended with the Kid back at rest on the floor
  for (int f = 0; f < 70 && sounds("Jump") < 2; ++f) {
    frames(1);
    if (std::abs(kidPosition().y - floorY) < 0.01f && std::abs(kidVelocity().y) < 0.01f) ++landedFrames;
  }
  EXPECT_EQ(sounds("Jump"), 2);
  // The ground check of the landing frame is enough: the next step takes off.
  EXPECT_LE(landedFrames, 1);
  EXPECT_TRUE(heldAt(controller().jumpSpeed));
}

TEST_F(Movement, AirJumpNeedsAReleaseAndANewPressAndComesOnce) {
  startOnField();
  const PlayerController& c = controller();
  tap("space", 4);
  frames(3);
  // Still rising from the ground jump; a press now is the air jump.
  press("space");
  frames(1);
  EXPECT_EQ(sounds("DoubleJump"), 1);
  EXPECT_TRUE(heldAt(c.doulbJumpSpeed));
  EXPECT_TRUE(c.hasDoubleJump);
  EXPECT_FALSE(c.canDoubleJump);
  EXPECT_TRUE(c.doubleJumping);
  release("space");
  frames(3);
  EXPECT_FALSE(c.canDoubleJump);  // the release does not give back a used air jump
  // A third press in the air does nothing.
  const float vyBefore = kidVelocity().y;
  press("space");
  frames(1);
  EXPECT_EQ(sounds("DoubleJump"), 1);
  EXPECT_EQ(sounds("Jump"), 1);
  EXPECT_LT(kidVelocity().y, vyBefore);
  release("space");
  // Landing gives the air jump back only through the next release.
  frames(60);
  EXPECT_TRUE(c.isGround);
  EXPECT_FALSE(c.hasDoubleJump);
}

// Whether the Kid may jump once in the air after walking off a ledge depends on the last
// release: after a plain jump and landing it may, after an air jump it may not, and in a
// freshly loaded scene it may not.
struct LedgeCase {
  const char* name;
  const char* before;  // "none", "jump" or "airJump": what the Kid did on the platform
  bool airJumps;
};

class WalkOffLedge : public Movement, public ::testing::WithParamInterface<LedgeCase> {};

TEST_P(WalkOffLedge, AJumpInTheAirAfterwardsDependsOnTheLastRelease) {
  start("field.json");
  // The platform's top is at y = 6 from x 20 to 26.
  kid()->transform().setPosition({22, 6.5f, 0});
  frames(10);
  ASSERT_TRUE(controller().isGround);
  const std::string before = GetParam().before;
  if (before != "none") {
    tap("space", 3);
    frames(4);
    if (before == "airJump") tap("space", 3);
    frames(60);
    ASSERT_TRUE(controller().isGround);
    ASSERT_NEAR(kidPosition().y, 6.465f, 0.05f);
  }
  const int jumps = sounds("Jump");
  press("d");
  for (int f = 0; f < 60 && controller().isGround; ++f) frames(1);
  ASSERT_FALSE(controller().isGround);
  // All three ground rays are past the edge.
  EXPECT_GT(kidPosition().x - controller().colliderOffset.x, 26.0f);
  release("d");
  frames(2);
  const float vyBefore = kidVelocity().y;
  press("space");
  frames(1);
  EXPECT_EQ(sounds("Jump"), jumps);  // never a ground take-off in the air
  EXPECT_EQ(sounds("DoubleJump") > (before == "airJump" ? 1 : 0), GetParam().airJumps);
  EXPECT_EQ(kidVelocity().y > vyBefore, GetParam().airJumps);
  // A walk off a ledge sets no falling flag.
  EXPECT_FALSE(controller().isFalling);
  EXPECT_FALSE(controller().isDoubleFalling);
}

INSTANTIATE_TEST_SUITE_P(Rules, WalkOffLedge,
                         ::testing::Values(LedgeCase{"FreshScene", "none", false},
                                           LedgeCase{"AfterAPlainJump", "jump", true},
                                           LedgeCase{"AfterAnAirJump", "airJump", false}),
                         [](const auto& test) { return std::string(test.param.name); });

// The Kid turns only above 0.1 units per second either way; below it keeps its facing.
struct FacingCase {
  const char* name;
  bool startsLeft;
  float runSpeed;
  const char* key;
  float rightX;  // the Kid's own right direction afterwards: 1 facing right, -1 facing left
};

class Facing : public Movement, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(Facing, TurnsOnlyAboveATenthOfAUnitPerSecond) {
  startOnField();
  if (GetParam().startsLeft) kid()->transform().setLocalEulerAngles({0, 180, 0});
  controller().runSpeed = GetParam().runSpeed;
  press(GetParam().key);
  frames(3);
  EXPECT_NEAR(kidVelocity().x, GetParam().runSpeed * (GetParam().key == std::string("d") ? 1.0f : -1.0f),
              1e-6f);
  EXPECT_NEAR(kid()->transform().right().x, GetParam().rightX, 1e-5f);
  EXPECT_NEAR(kid()->transform().right().y, 0.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Rules, Facing,
                         ::testing::Values(FacingCase{"SlowRightKeepsLeft", true, 0.05f, "d", -1},
                                           FacingCase{"RightTurnsRight", true, 0.2f, "d", 1},
                                           FacingCase{"SlowLeftKeepsRight", false, 0.05f, "a", 1},
                                           FacingCase{"LeftPointTwoTurnsLeft", false, 0.2f, "a", -1}),
                         [](const auto& test) { return std::string(test.param.name); });

// Drawn between physics steps: a Kid running at constant speed is drawn that fraction of the way
// from the last step's place to this one's which the frame has reached, facing either way
// (turning to the way it already faces, as it does every frame, is no move).
TEST_F(Movement, TheRunningKidIsDrawnBetweenItsLastTwoStepsInProportion) {
  for (const char* key : {"d", "a"}) {
    SCOPED_TRACE(key);
    startOnField();
    press(key);
    frames(3);
    const auto* world = engine().system<engine::PhysicsWorld>();
    for (int i = 0; i < 5; ++i) {
      const engine::Vec3 p0 = kidPosition();
      frames(1);
      const engine::Vec3 p1 = kidPosition();
      ASSERT_NEAR(std::abs(p1.x - p0.x), controller().runSpeed * 0.02f, 1e-4f);
      for (double a : {0.25, 0.5, 0.75}) {
        const engine::Vec3 drawn = world->drawPose(*kid(), a).position;
        const float f = static_cast<float>(a);
        EXPECT_NEAR(drawn.x, p0.x + f * (p1.x - p0.x), 1e-4f) << "at " << a;
        EXPECT_NEAR(drawn.y, p0.y + f * (p1.y - p0.y), 1e-4f) << "at " << a;
      }
    }
  }
}

TEST_F(Movement, DAndWTogetherRunAtRunSpeedOverRootTwo) {
  startOnField();
  press("d");
  frames(1);
  EXPECT_FLOAT_EQ(kidVelocity().x, controller().runSpeed);
  press("w");
  frames(1);
  EXPECT_NEAR(kidVelocity().x, controller().runSpeed / std::sqrt(2.0f), 1e-5f);
  release("d");
  frames(1);
  EXPECT_FLOAT_EQ(kidVelocity().x, 0.0f);  // W alone moves nothing sideways
  release("w");
  frames(1);
  EXPECT_FLOAT_EQ(controller().move.x, 0.0f);
  EXPECT_FLOAT_EQ(controller().move.y, 0.0f);
}

// A press acts in the physics step of the frame it arrives in: no frame of delay.
TEST_F(Movement, APressMovesTheKidInTheSameFrame) {
  startOnField();
  const engine::Vec3 p0 = kidPosition();
  press("d");
  press("space");
  frames(1);
  EXPECT_FLOAT_EQ(kidVelocity().x, controller().runSpeed);
  EXPECT_GT(kidPosition().x, p0.x);
  EXPECT_TRUE(heldAt(controller().jumpSpeed));
  EXPECT_GT(kidPosition().y, p0.y);
  EXPECT_EQ(sounds("Jump"), 1);
}

TEST_F(Movement, AWallSetsIsWallButChangesNoMotion) {
  start("field.json");
  // The wall's right face is at x = -11.
  kid()->transform().setPosition({-10.4f, 0.5f, 0});
  frames(5);
  EXPECT_TRUE(controller().isWall);
  // Pressing into it: the run rule still asks for full speed, the wall holds the Kid.
  press("a");
  frames(10);
  EXPECT_FLOAT_EQ(controller().move.x, -1.0f);
  EXPECT_TRUE(controller().isWall);
  EXPECT_GT(kidPosition().x, -11.0f);
  EXPECT_TRUE(controller().isGround);
  release("a");
  press("d");
  frames(1);
  EXPECT_FLOAT_EQ(kidVelocity().x, controller().runSpeed);
  frames(40);
  EXPECT_FALSE(controller().isWall);
}

TEST_F(Movement, AnimationFlagsFollowTheJump) {
  startOnField();
  const PlayerController& c = controller();
  const auto* anim = kid()->getComponent<engine::Animator>();
  EXPECT_TRUE(anim->getBool("Idle"));
  tap("space", 3);
  frames(1);
  EXPECT_TRUE(anim->getBool("Jump"));
  EXPECT_FALSE(anim->getBool("Idle"));
  for (int f = 0; f < 40 && !anim->getBool("Fall"); ++f) frames(1);
  EXPECT_TRUE(anim->getBool("Fall"));
  EXPECT_FALSE(anim->getBool("Jump"));
  // The copies are taken at the start of each frame's checks, so they trail by one frame.
  EXPECT_FALSE(c.isFalling);
  frames(1);
  EXPECT_TRUE(c.isFalling);
  frames(60);
  EXPECT_TRUE(anim->getBool("Idle"));
  EXPECT_FALSE(anim->getBool("Fall"));
  press("d");
  frames(2);
  EXPECT_TRUE(anim->getBool("Run"));
  EXPECT_EQ(anim->currentState(), "Run");
}

TEST_F(Movement, WhileTheGameIsNotAliveKeysMoveNothing) {
  startOnField();
  GameController::isGameAlive = false;
  const engine::Vec3 p0 = kidPosition();
  press("d");
  press("space");
  frames(10);
  EXPECT_FLOAT_EQ(kidVelocity().x, 0.0f);
  EXPECT_NEAR(kidPosition().x, p0.x, 1e-6f);
  EXPECT_EQ(sounds("Jump"), 0);
  // The notifications still update the input state.
  EXPECT_FLOAT_EQ(controller().move.x, 1.0f);
  EXPECT_TRUE(controller().isJumpBtnDown);
}

TEST_F(Movement, AtStartTheKidMovesToTheSaveOnlyWhenOneExists) {
  GameController::playerStartPoint = {5, 3, 0};
  start("field.json");
  frames(1);
  EXPECT_NEAR(kidPosition().x, 0.0f, 1e-5f);  // no save yet: where the scene puts it
  GameController::hasSavedGame = true;
  start("field.json");
  frames(1);
  EXPECT_NEAR(kidPosition().x, 5.0f, 1e-5f);
  EXPECT_FLOAT_EQ(controller().playerGravity, 3.0f);
  EXPECT_TRUE(controller().myFeet);
}

}  // namespace
