#include "traps/AirGround3.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "traps/TrapSupport.h"

void AirGround3::start() {
  traps::checkRef(*this, ground, "ground");
  traps::checkRef(*this, airGround, "airGround");
  traps::checkRef(*this, switchLv, "switchLv");
}

void AirGround3::onTriggerEnter(engine::Collider2D& other) {
  // The zone goes only at the end of the frame; it swaps the floors once.
  if (object().destroyPending() || !traps::isKid(other)) return;
  // Still in this frame after the destroy: the swap happens together with it.
  object().scene().destroy(object());
  if (engine::Object* g = ground.get()) g->setActive(false);
  if (engine::Object* a = airGround.get()) a->setActive(true);
  if (engine::Object* s = switchLv.get()) s->setActive(false);
}
