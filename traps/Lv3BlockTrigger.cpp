/*
 * On the Kid's entry it starts the figure's move, switches the other zone off and queues itself
 * for destruction; start() only warns.
 */
#include "traps/Lv3BlockTrigger.h"

#include "audio/SoundManager.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "traps/Lv3TriggerMoves.h"
#include "traps/TrapSupport.h"

void Lv3BlockTrigger::start() {
  traps::checkRef(*this, mossa, "mossa");
  traps::checkRef(*this, trigger, "trigger");
  traps::checkRef(*this, pos, posField_);
  traps::checkMoveTime(*this, moveTime);
}

void Lv3BlockTrigger::onTriggerEnter(engine::Collider2D& other) {
  // The zone lives until the frame ends, so a second entry before then must not fire again.
  if (object().destroyPending() || !traps::isKid(other)) return;
  SoundManager::PlaySound("Block");
  traps::moveToPoint(mossa, pos, moveTime);
  if (engine::Object* zone = trigger.get()) zone->setActive(false);
  object().scene().destroy(object());
}
