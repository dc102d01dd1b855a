#include "player/PlayerController.h"

#include <cmath>
#include <limits>

#include "audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics2D.h"
#include "game/GameController.h"

namespace {

// "Moves at all": anything above the smallest positive float.
constexpr float kTiny = std::numeric_limits<float>::denorm_min();
// Below this horizontal speed the Kid keeps the way it faces.
constexpr float kTurnSpeed = 0.1f;

}  // namespace

void PlayerController::awake() {
  controls = std::make_unique<PlayerInputActions>();
  auto gameplay = controls->GamePlay();
  gameplay.Move().performed.subscribe([this](const engine::CallbackContext& c) { move = c.readVec2(); });
  gameplay.Move().canceled.subscribe([this](const engine::CallbackContext&) { move = {0, 0}; });
  // A press that starts while the game is paused belongs to the pause overlay (the pad's south
  // button picks its buttons): resuming with it must not make the Kid jump.
  gameplay.Jump().started.subscribe([this](const engine::CallbackContext&) {
    if (!engine().worldPaused()) JumpBtnDown();
  });
  gameplay.Jump().performed.subscribe([this](const engine::CallbackContext&) { JumpHolding(); });
  gameplay.Jump().canceled.subscribe([this](const engine::CallbackContext&) { JumpHoldRelease(); });
}

void PlayerController::onEnable() {
  if (controls) controls->GamePlay().Enable();
}

void PlayerController::onDisable() {
  if (controls) controls->GamePlay().Disable();
}

void PlayerController::start() {
  if (GameController::hasSavedGame) transform().setPosition(GameController::playerStartPoint);
  rb2d = object().getComponentRef<engine::Rigidbody2D>();
  myAnim = object().getComponentRef<engine::Animator>();
  myFeet = object().getComponentRef<engine::BoxCollider2D>();
  if (engine::Rigidbody2D* body = rb2d.get()) playerGravity = body->gravityScale;
}

void PlayerController::JumpBtnDown() { isJumpBtnDown = true; }

void PlayerController::JumpHolding() { isJumpHold = true; }

void PlayerController::JumpHoldRelease() {
  jumping = false;
  doubleJumping = false;
  isJumpHold = false;
  isJumpBtnDown = false;
  canDoubleJump = !hasDoubleJump;
}

void PlayerController::fixedUpdate() {
  if (!GameController::isGameAlive) return;
  Run();
  Jump();
}

void PlayerController::update() {
  if (!GameController::isGameAlive) return;
  CheckAirStatus();
  Flip();
  CheckGround();
  CheckWall();
  SwitchAnimation();
}

bool PlayerController::flag(const char* name) const {
  const engine::Animator* anim = myAnim.get();
  return anim && anim->getBool(name);
}

void PlayerController::setFlag(const char* name, bool on) {
  if (engine::Animator* anim = myAnim.get()) anim->setBool(name, on);
}

void PlayerController::Run() {
  engine::Rigidbody2D* body = rb2d.get();
  if (!body) return;
  body->setVelocity({runSpeed * move.x, body->velocity().y});
  setFlag("Run", std::abs(body->velocity().x) > kTiny);
}

void PlayerController::Jump() {
  engine::Rigidbody2D* body = rb2d.get();
  if (!body) return;
  const float step = static_cast<float>(engine().time().fixedDeltaTime);

  // Take-off: on ground with the button down. Fires on every step the last ground check
  // still saw ground, so holding through a landing jumps again at once.
  if (isGround && isJumpBtnDown) {
    SoundManager::PlaySound("Jump");
    jumping = true;
    jumpTimeCounter = jumpTime;
    setFlag("Jump", true);
    body->setVelocity({move.x * runSpeed, jumpSpeed});
    canDoubleJump = false;
  }

  // Held ground jump: a constant rise for at most jumpTime of held steps (the take-off step
  // counts as the first), then gravity takes over.
  if (isJumpHold && jumping) {
    if (jumpTimeCounter > 0.0f) {
      body->setVelocity({move.x * runSpeed, jumpSpeed});
      jumpTimeCounter -= step;
    }
  } else {
    jumping = false;
  }

  // Air jump: needs a release (which allows it) and a new press.
  if (canDoubleJump && isJumpBtnDown) {
    SoundManager::PlaySound("DoubleJump");
    doubleJumping = true;
    jumpTimeCounter = jumpTime;
    setFlag("DoubleJump", true);
    body->setVelocity({move.x * runSpeed, doulbJumpSpeed});
    canDoubleJump = false;
    hasDoubleJump = true;
  }

  // Held air jump.
  if (isJumpHold && doubleJumping) {
    if (jumpTimeCounter > 0.0f) {
      body->setVelocity({move.x * runSpeed, doulbJumpSpeed});
      jumpTimeCounter -= step;
    }
  } else {
    doubleJumping = false;
  }
}

void PlayerController::CheckAirStatus() {
  isJumping = flag("Jump");
  isFalling = flag("Fall");
  isDoubleJumping = flag("DoubleJump");
  isDoubleFalling = flag("DoubleFall");
}

void PlayerController::Flip() {
  const engine::Rigidbody2D* body = rb2d.get();
  if (!body) return;
  const float vx = body->velocity().x;
  if (std::abs(vx) <= kTiny) return;
  if (vx > kTurnSpeed) transform().setLocalEulerAngles({0, 0, 0});
  // Facing lives in the rotation alone: the object's right points the way the Kid faces.
  if (vx < -kTurnSpeed) transform().setLocalEulerAngles({0, 180, 0});
}

void PlayerController::CheckGround() {
  const engine::Vec2 p = transform().position().xy();
  const engine::Vec2 offset = colliderOffset.xy();
  const engine::Vec2 down{0, -1};
  // Either outer ray or the centre one is enough: the Kid stands on a ledge's edge.
  const bool hit = engine::Physics2D::raycast(p + offset, down, groundLength, groundLayer) ||
                   engine::Physics2D::raycast(p - offset, down, groundLength, groundLayer) ||
                   engine::Physics2D::raycast(p, down, groundLength, groundLayer);
  isGround = hit;
  if (hit) hasDoubleJump = false;
}

void PlayerController::CheckWall() {
  const engine::Vec2 p = transform().position().xy();
  isWall = engine::Physics2D::raycast(p, {1, 0}, wallLength, groundLayer) ||
           engine::Physics2D::raycast(p, {-1, 0}, wallLength, groundLayer);
}

void PlayerController::SwitchAnimation() {
  const engine::Rigidbody2D* body = rb2d.get();
  const float vy = body ? body->velocity().y : 0.0f;
  setFlag("Idle", false);
  // Only the rising flags turn into falling ones: a walk off a ledge sets neither.
  if (flag("Jump")) {
    if (vy < 0.0f) {
      setFlag("Jump", false);
      setFlag("Fall", true);
    }
  } else if (isGround) {
    setFlag("Fall", false);
    setFlag("Idle", true);
  }
  if (flag("DoubleJump")) {
    if (vy < 0.0f) {
      setFlag("DoubleJump", false);
      setFlag("DoubleFall", true);
    }
  } else if (isGround) {
    setFlag("DoubleFall", false);
    setFlag("Idle", true);
  }
}
