/*
 * On the Kid's entry it plays two sounds, hands the figure to moveToPoint and destroys itself.
 */
#include "traps/Lv3Trigger1.h"

#include "audio/SoundManager.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "traps/Lv3TriggerMoves.h"
#include "traps/TrapSupport.h"

void Lv3Trigger1::start() {
  traps::checkRef(*this, mossa, "mossa");
  traps::checkRef(*this, pos1, "pos1");
  traps::checkMoveTime(*this, moveTime);
}

void Lv3Trigger1::onTriggerEnter(engine::Collider2D& other) {
  // The pending check keeps a second entry in the same frame from repeating the sounds and the
  // move.
  if (object().destroyPending() || !traps::isKid(other)) return;
  SoundManager::PlaySound("Mossa-Hello");
  SoundManager::PlaySound("Block");
  traps::moveToPoint(mossa, pos1, moveTime);
  object().scene().destroy(object());
}
