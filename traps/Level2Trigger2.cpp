#include "traps/Level2Trigger2.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "traps/TrapSupport.h"

void Level2Trigger2::start() { traps::checkRef(*this, ground, "ground"); }

void Level2Trigger2::onTriggerEnter(engine::Collider2D& other) {
  // The zone goes only at the end of the frame; a second touch before then changes nothing.
  if (object().destroyPending() || !traps::isKid(other)) return;
  if (engine::Object* g = ground.get()) g->setActive(false);
  object().scene().destroy(object());
}
