/*
 * Turns a zone's move time into tweens: checkMoveTime reports a bad value at start-up, and both
 * move functions pass theirs through legSeconds, so a tween gets a finite length of zero or more.
 */
#include "traps/Lv3TriggerMoves.h"

#include <cmath>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace traps {

void checkMoveTime(const engine::Component& by, float moveTime) {
  // Infinity is reported too, while zero passes silently as an instant move.
  if (std::isfinite(moveTime) && moveTime >= 0.0f) return;
  by.engine().log().warn(by.typeName() + " on '" + by.object().name() + "': moveTime " +
                         std::to_string(moveTime) + " is not a time in seconds; moving at once");
}

double legSeconds(float moveTime) {
  return std::isfinite(moveTime) && moveTime > 0.0f ? static_cast<double>(moveTime) : 0.0;
}

void moveToPoint(const engine::ObjectRef& moved, const engine::ObjectRef& to, float moveTime) {
  engine::Object* target = to.get();
  if (!moved || !target) return;
  engine::tweens().play(engine::moveTo(moved, target->transform().position(), legSeconds(moveTime)));
}

void moveInTwoLegs(const engine::ObjectRef& moved, const engine::ObjectRef& first,
                   const engine::ObjectRef& second, float moveTime) {
  if (!moved) return;
  const double t = legSeconds(moveTime);
  engine::Timeline legs = engine::tweens().timeline();
  if (engine::Object* p = first.get()) legs.insert(0.0, engine::moveTo(moved, p->transform().position(), t));
  // With moveTime 0.5 the first leg runs from 0 to 0.5 s and the second from 2.0 to 2.5 s. The
  // start time stays the same when the first leg is left out.
  if (engine::Object* p = second.get())
    legs.insert(t + kLegPause, engine::moveTo(moved, p->transform().position(), t));
}

}  // namespace traps
