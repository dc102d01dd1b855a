#include "traps/EnemyTibbo.h"

#include "audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "traps/TrapSupport.h"

void EnemyTibbo::start() {
  traps::checkRef(*this, moveToPos, "moveToPos");
  traps::checkRef(*this, triggerOB, "triggerOB");
}

void EnemyTibbo::onTriggerEnter(engine::Collider2D& other) {
  if (!flag || !traps::isKid(other)) return;
  SoundManager::PlaySound("Tibbo-Hello");
  SoundManager::PlaySound("AppleMove");
  if (engine::Object* t = triggerOB.get()) t->setActive(false);
  canMove = true;
  flag = false;
}

void EnemyTibbo::update() {
  if (!canMove) return;
  engine::Object* goal = moveToPos.get();
  if (!goal) return;
  const float step = moveSpeed * static_cast<float>(engine().time().deltaTime);
  if (!traps::stepToward(transform(), goal->transform().position(), step)) return;
  // Without a group to remove the mover stays on the marker and follows it if it moves.
  if (!destroyOrNot) return;
  canMove = false;
  traps::destroyGroupOf(object(), *this);
}
