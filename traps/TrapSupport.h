#pragma once
// Small pieces the trap components share: who counts as the Kid, the straight run of a mover
// to its marker, and one warning for a scene reference that was never filled in.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class Collider2D;
class Component;
class Object;
class Transform;
}  // namespace engine

namespace traps {

/// A mover counts as arrived once it is this close to its marker (world units, in 3D).
inline constexpr float kArrivalDistance = 0.01f;

/// True when the collider's object carries `tag` (whole string, case-sensitive).
bool hasTag(const engine::Collider2D& collider, std::string_view tag);
/// True when the collider belongs to the Kid (tag "Player").
inline bool isKid(const engine::Collider2D& collider) { return hasTag(collider, "Player"); }

/// Moves `moved` toward the world point `goal` by at most `maxStep` units (never past it).
/// Returns true when it has arrived, that is when it would end within kArrivalDistance of the
/// goal; it is then put exactly on the goal.
bool stepToward(engine::Transform& moved, engine::Vec3 goal, float maxStep);

/// Destroys the group a mover belongs to (the parent of `member`). A mover placed without a
/// group is a scene mistake: it is reported once and the mover alone goes, so the trap still
/// clears away.
void destroyGroupOf(engine::Object& member, const engine::Component& by);

/// Warns, naming the component and its object ("... : <field> is not set"), that a scene
/// field was left out; `warnShortList` that a list holds fewer entries than it needs.
void warnUnset(const engine::Component& by, std::string_view field);
void warnShortList(const engine::Component& by, std::string_view field, std::size_t size, std::size_t needed);

/// Warns once when a scene field was not set (an object or component reference, a template:
/// anything that reads false when empty). Returns whether it is set. Call it at start-up:
/// later absences are objects that have gone.
template <class Ref>
bool checkRef(const engine::Component& by, const Ref& ref, std::string_view field) {
  if (ref) return true;
  warnUnset(by, field);
  return false;
}

/// The same for a list the component uses `needed` entries of: each of those entries that is
/// not set ("<field>[3] is not set"), and a list that holds fewer. Returns whether all are there.
template <class Ref>
bool checkList(const engine::Component& by, const std::vector<Ref>& list, std::string_view field,
               std::size_t needed) {
  bool all = list.size() >= needed;
  if (!all) warnShortList(by, field, list.size(), needed);
  for (std::size_t i = 0; i < list.size() && i < needed; ++i)
    all = checkRef(by, list[i], std::string(field) + "[" + std::to_string(i) + "]") && all;
  return all;
}

}  // namespace traps
