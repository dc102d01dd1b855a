#include "player/PlayerHealth.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "audio/SoundManager.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "game/DeathLog.h"
#include "game/GameController.h"
#include "player/HealthBar.h"

void PlayerHealth::start() {
  anim = object().getComponentRef<engine::Animator>();
  rb2d = object().getComponentRef<engine::Rigidbody2D>();
}

void PlayerHealth::onTriggerEnter(engine::Collider2D& other) {
  // With a hurt box the body collider is the Kid's feet and frame, not what hazards hit.
  if (hurtBox) return;
  hurtBy(other);
}

void PlayerHealth::hurtBy(engine::Collider2D& other) {
  if (!other.hasObject() || !other.object().compareTag("Enemy")) return;
  // A Kid already on its way out (two hazards in one step) does not die twice.
  if (object().destroyPending()) return;
  if (engine::Object* picture = imgGameOver.get()) picture->setActive(true);
  DeathLog::record(object().scene().engine(), object().transform().position().xy(), other.object().name());
  KillPlayer();
}

void PlayerHealth::KillPlayer() {
  SoundManager::PlaySound("Death");
  GameController::isGameAlive = false;
  object().scene().destroy(object());
}

void PlayerHealth::DamagePlayer(int damage) {
  // In 64 bits, so that no damage value can overflow the count.
  const std::int64_t left = std::int64_t{health} - damage;
  health = static_cast<int>(std::clamp<std::int64_t>(left, 0, std::numeric_limits<int>::max()));
  HealthBar::HealthCurrent = health;
  if (health <= 0) {
    if (engine::Rigidbody2D* body = rb2d.get()) body->setVelocity({0, 0});
    GameController::isGameAlive = false;
  }
}
