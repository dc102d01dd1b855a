#include "traps/AutoAtkSpike.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "game/GameController.h"

void AutoAtkSpike::start() {
  engine::Rigidbody2D* body = rb2d.get();
  if (!body) {
    engine().log().warn("AutoAtkSpike on '" + object().name() + "': rb2d is not set; the spike cannot fly");
    return;
  }
  engine::Object* kid = GameController::playerTransform.get();
  if (!kid) return;
  // Aimed once, in 3D as the positions stand; a spike on the Kid itself stays put.
  const engine::Vec3 aim = (kid->transform().position() - transform().position()).normalized() * speed;
  body->setVelocity(aim.xy());
}

void AutoAtkSpike::fixedUpdate() { transform().rotate({0.0f, 0.0f, roSpeed}); }
