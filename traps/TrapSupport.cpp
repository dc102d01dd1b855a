#include "traps/TrapSupport.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"

namespace traps {

namespace {

std::string describe(const engine::Component& c) {
  return c.typeName() + " on '" + (c.hasObject() ? c.object().name() : std::string("?")) + "'";
}

}  // namespace

bool hasTag(const engine::Collider2D& collider, std::string_view tag) {
  return collider.hasObject() && collider.object().compareTag(tag);
}

bool stepToward(engine::Transform& moved, engine::Vec3 goal, float maxStep) {
  const engine::Vec3 from = moved.position();
  const engine::Vec3 gap = goal - from;
  const float distance = gap.magnitude();
  // A step that ends within the arrival distance ends on the goal itself: a mover that has
  // arrived stands exactly on its marker, never a rounding error short of it. The frame of
  // arrival is the same as without this.
  if (distance <= maxStep + kArrivalDistance) {
    if (!(from == goal)) moved.setPosition(goal);
    return true;
  }
  moved.setPosition(from + gap * (maxStep / distance));
  return false;
}

void destroyGroupOf(engine::Object& member, const engine::Component& by) {
  engine::Scene& scene = member.scene();
  if (engine::Object* group = member.parent()) {
    scene.destroy(*group);
    return;
  }
  scene.engine().log().warn(describe(by) + ": '" + member.name() +
                            "' has no group object to remove on arrival; removing it alone");
  scene.destroy(member);
}

void warnUnset(const engine::Component& by, std::string_view field) {
  by.engine().log().warn(describe(by) + ": " + std::string(field) + " is not set");
}

void warnShortList(const engine::Component& by, std::string_view field, std::size_t size,
                   std::size_t needed) {
  by.engine().log().warn(describe(by) + ": " + std::string(field) + " holds " + std::to_string(size) +
                         " entries, needs " + std::to_string(needed));
}

}  // namespace traps
