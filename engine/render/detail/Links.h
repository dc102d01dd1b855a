#pragma once
// The renderer's links to the modules whose state it draws: the physics debug shapes.

#include "engine/core/Math.h"

namespace engine {
class Engine;
class Object;
class DrawContext;
}  // namespace engine

namespace engine::detail {

/// Colliders, trigger zones, the frame's rays and the names of objects with colliders.
void drawPhysicsDebug(Engine& engine, DrawContext& dc);

}  // namespace engine::detail
