#pragma once
// The physics components scene files may name, with their fields.

namespace engine {

class ComponentRegistry;

/// Registers Rigidbody2D, BoxCollider2D, PolygonCollider2D, TileCollider2D and TileGround.
void registerPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
