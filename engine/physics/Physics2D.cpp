/*
 * Static entry points that forward to the running engine's physics world, answering nullptr or an
 * empty result when there is none.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsWorld* Physics2D::world() {
  return Engine::exists() ? Engine::current().system<PhysicsWorld>() : nullptr;
}

std::optional<RaycastHit2D> Physics2D::raycast(Vec2 origin, Vec2 direction, float length, LayerMask mask) {
  if (PhysicsWorld* w = world()) return w->raycast(origin, direction, length, mask);
  if (Engine::exists()) {
    // Remembers the engine last warned about, so repeated rays stay quiet while an engine at
    // another address is warned again.
    static const Engine* warned = nullptr;
    Engine& e = Engine::current();
    if (warned != &e) {
      e.log().warn("physics: a ray was cast but the engine has no physics world; nothing is hit");
      warned = &e;
    }
  }
  return std::nullopt;
}

}  // namespace engine
