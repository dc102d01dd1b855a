// The F3 overlay: every collider outline (trigger zones in yellow, static ground in green,
// moving bodies in blue), the rays cast this frame (red where they hit) and object names.
#include <string>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/DrawContext.h"
#include "engine/render/detail/Links.h"

namespace engine::detail {

// Walks the physics world's shapes and then this frame's rays, turning their points into window
// pixels with the drawing context's view. Without a physics world it draws nothing. The renderer
// calls it after the scene and the canvases, so its lines lie on top of both.
void drawPhysicsDebug(Engine& engine, DrawContext& dc) {
  PhysicsWorld* world = engine.system<PhysicsWorld>();
  if (!world) return;
  const WorldView& view = dc.view();
  const float nameHeight = 9.0f * view.box.scale;
  // Objects already labelled: one with several colliders gets its name once, as insert reports
  // false from the second shape on.
  std::unordered_set<const Object*> named;
  world->forEachDebugShape([&](const DebugShape& shape) {
    if (shape.points.empty()) return;
    // The trigger test comes first, so a trigger on a static body is yellow, not green.
    Rgba colour = shape.trigger                           ? Rgba{1.0f, 0.85f, 0.2f, 0.9f}
                  : shape.bodyType == BodyType::Static    ? Rgba{0.3f, 1.0f, 0.4f, 0.9f}
                  : shape.bodyType == BodyType::Kinematic ? Rgba{0.8f, 0.4f, 1.0f, 0.9f}
                                                          : Rgba{0.35f, 0.7f, 1.0f, 0.9f};
    const std::size_t n = shape.points.size();
    // Four points give three segments here; the fourth, back to the start, is added below for
    // closed shapes. With two points it would only retrace the first.
    for (std::size_t i = 0; i + 1 < n; ++i)
      dc.line(view.toWindow(shape.points[i]), view.toWindow(shape.points[i + 1]), colour);
    if (shape.closed && n > 2)
      dc.line(view.toWindow(shape.points[n - 1]), view.toWindow(shape.points[0]), colour);
    if (shape.object && named.insert(shape.object).second) {
      const Vec3 p = shape.object->transform().position();
      dc.text(shape.object->name(), "default", nameHeight, view.toWindow({p.x, p.y}), TextAlign::Center,
              {1, 1, 1, 0.9f});
    }
  });
  for (const DebugRay& ray : world->raysThisFrame()) {
    const Vec2 end = ray.hit ? ray.point : ray.end;
    dc.line(view.toWindow(ray.origin), view.toWindow(end),
            ray.hit ? Rgba{1, 0.25f, 0.25f, 1} : Rgba{1, 1, 1, 0.6f});
  }
}

}  // namespace engine::detail
