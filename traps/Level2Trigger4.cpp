/*
 * The Kid's entry sets the shared LuvoCenter flag, starts the figure's tween and destroys the
 * zone.
 */
#include "traps/Level2Trigger4.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "traps/LuvoCenter.h"
#include "traps/TrapSupport.h"

namespace {

constexpr double kFlightSeconds = 1.0;

}  // namespace

void Level2Trigger4::start() {
  traps::checkRef(*this, luvo, "luvo");
  traps::checkRef(*this, pos1, "pos1");
}

void Level2Trigger4::onTriggerEnter(engine::Collider2D& other) {
  if (object().destroyPending() || !traps::isKid(other)) return;
  // Set even when luvo or pos1 is missing; only the flight is then left out.
  LuvoCenter::flag = true;
  if (engine::Object* to = pos1.get(); to && luvo)
    engine::tweens().play(engine::moveTo(luvo, to->transform().position(), kFlightSeconds));
  object().scene().destroy(object());
}
