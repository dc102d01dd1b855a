#include "bosses/GodEye.h"

#include "audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/GameController.h"
#include "traps/TrapSupport.h"

namespace {

// An aim shorter than this (units) has no direction: the eye sits on the Kid.
constexpr float kNoDirection = 0.00001f;

}  // namespace

void GodEye::start() {
  traps::checkRef(*this, rb2d, "rb2d");  // without it the eye cannot fly
  startRoutine(AttackPlayer(delayTimeToMove));
}

void GodEye::fixedUpdate() { transform().rotate({0.0f, 0.0f, roSpeed}); }

engine::Routine GodEye::AttackPlayer(float delay) {
  co_await engine::waitSeconds(delay);
  engine::Object* kid = GameController::playerTransform.get();
  if (!kid) co_return;
  // Aimed once, in 3D as the positions stand; the depth share is dropped from the velocity.
  const engine::Vec3 gap = kid->transform().position() - transform().position();
  const float length = gap.magnitude();
  const engine::Vec3 aim = length < kNoDirection ? engine::Vec3{} : gap * (1.0f / length);
  if (engine::Rigidbody2D* body = rb2d.get()) body->setVelocity((aim * speed).xy());
  SoundManager::PlaySound("AppleMove");
}
