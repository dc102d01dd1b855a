/*
 * Switches a floor off at each entry of the Kid; the zone itself stays active for later entries.
 */
#include "traps/AirGround2Trigger.h"

#include "engine/core/Object.h"
#include "traps/TrapSupport.h"

void AirGround2Trigger::start() { traps::checkRef(*this, ground, "ground"); }

void AirGround2Trigger::onTriggerEnter(engine::Collider2D& other) {
  if (!traps::isKid(other)) return;
  if (engine::Object* g = ground.get()) g->setActive(false);
}
