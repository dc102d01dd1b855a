/*
 * On the Kid's entry it plays the subclass's greeting and the block sound, starts both legs
 * through moveInTwoLegs and destroys itself.
 */
#include "traps/Lv3TwoLegTrigger.h"

#include "audio/SoundManager.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "traps/Lv3TriggerMoves.h"
#include "traps/TrapSupport.h"

void Lv3TwoLegTrigger::start() {
  traps::checkRef(*this, moved, movedField_);
  traps::checkRef(*this, pos1, "pos1");
  traps::checkRef(*this, pos2, "pos2");
  traps::checkMoveTime(*this, moveTime);
}

void Lv3TwoLegTrigger::onTriggerEnter(engine::Collider2D& other) {
  // Destruction is deferred, so this stops a second entry from starting a competing pair of legs.
  if (object().destroyPending() || !traps::isKid(other)) return;
  SoundManager::PlaySound(greeting_);
  SoundManager::PlaySound("Block");
  traps::moveInTwoLegs(moved, pos1, pos2, moveTime);
  object().scene().destroy(object());
}
