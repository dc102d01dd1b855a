#include "traps/Level2Trigger5.h"

#include <cstddef>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "traps/LuvoCenter.h"
#include "traps/TrapSupport.h"

namespace {

// Each leg: when it begins after the entry and how long it lasts, in seconds.
struct Leg {
  double at;
  double seconds;
};
constexpr Leg kLegs[] = {{0.0, 2.0}, {2.0, 1.0}, {3.0, 2.0}, {5.0, 2.0}};

}  // namespace

void Level2Trigger5::start() {
  traps::checkRef(*this, luvo, "luvo");
  traps::checkRef(*this, pos2, "pos2");
  traps::checkRef(*this, pos3, "pos3");
  traps::checkRef(*this, pos4, "pos4");
  traps::checkRef(*this, pos5, "pos5");
}

void Level2Trigger5::onTriggerEnter(engine::Collider2D& other) {
  if (object().destroyPending() || !traps::isKid(other)) return;
  LuvoCenter::flag = true;
  if (luvo) {
    // One timeline of four moves; a missing point (warned at start) leaves its leg out and the
    // figure waits there for the next one.
    engine::Timeline flight = engine::tweens().timeline();
    const engine::ObjectRef* points[] = {&pos2, &pos3, &pos4, &pos5};
    for (std::size_t i = 0; i < 4; ++i)
      if (engine::Object* to = points[i]->get())
        flight.insert(kLegs[i].at, engine::moveTo(luvo, to->transform().position(), kLegs[i].seconds));
  }
  object().scene().destroy(object());
}
