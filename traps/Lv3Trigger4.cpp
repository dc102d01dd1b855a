/*
 * On the Kid's entry it plays two sounds, hands the group and both points to moveInTwoLegs, then
 * queues its own destruction.
 */
#include "traps/Lv3Trigger4.h"

#include "audio/SoundManager.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "traps/Lv3TriggerMoves.h"
#include "traps/TrapSupport.h"

void Lv3Trigger4::start() {
  traps::checkRef(*this, mossaGroup, "mossaGroup");
  traps::checkRef(*this, pos1, "pos1");
  traps::checkRef(*this, pos2, "pos2");
  traps::checkMoveTime(*this, moveTime);
}

void Lv3Trigger4::onTriggerEnter(engine::Collider2D& other) {
  // Entries after the first are ignored while the zone waits to be removed.
  if (object().destroyPending() || !traps::isKid(other)) return;
  SoundManager::PlaySound("Mossa-Hello");
  SoundManager::PlaySound("Block");
  traps::moveInTwoLegs(mossaGroup, pos1, pos2, moveTime);
  object().scene().destroy(object());
}
