/*
 * The Kid's entry only sets canMove; update then carries the spike toward the marker, frame by
 * frame.
 */
#include "traps/EnemySpike.h"

#include "audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "traps/TrapSupport.h"

void EnemySpike::start() {
  traps::checkRef(*this, moveToPos, "moveToPos");
  traps::checkRef(*this, triggerOB, "triggerOB");
}

void EnemySpike::onTriggerEnter(engine::Collider2D& other) {
  if (!traps::isKid(other)) return;
  SoundManager::PlaySound("AppleMove");
  if (engine::Object* t = triggerOB.get()) t->setActive(false);
  canMove = true;
}

void EnemySpike::update() {
  if (!canMove) return;
  engine::Object* goal = moveToPos.get();
  if (!goal) return;
  // Scaled by frame time: at moveSpeed 6, a 0.02 s frame gives 0.12 units.
  const float step = moveSpeed * static_cast<float>(engine().time().deltaTime);
  if (!traps::stepToward(transform(), goal->transform().position(), step)) return;
  // Without a group to remove the mover stays on the marker and follows it if it moves.
  if (!destroyOrNot) return;
  // Cleared so that a later update returns early instead of removing the group again.
  canMove = false;
  traps::destroyGroupOf(object(), *this);
}
