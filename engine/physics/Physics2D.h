#pragma once
// Physics queries for game code, on the running engine's physics world.
//
//   if (auto hit = engine::Physics2D::raycast(p, {0, -1}, groundLength, groundLayer)) ...

#include <optional>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class PhysicsWorld;

class Physics2D {
 public:
  /// The running engine's physics world, or nullptr when there is none.
  static PhysicsWorld* world();
  /// PhysicsWorld::raycast on the running world; nothing (and one warning in the engine's log)
  /// when the engine has no physics world.
  static std::optional<RaycastHit2D> raycast(Vec2 origin, Vec2 direction, float length, LayerMask mask);
};

}  // namespace engine
