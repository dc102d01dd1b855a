#pragma once
// The 2D physics of a running engine (Box2D underneath). Add one to the engine before the first
// scene loads; components find it through their engine.
//
// Each fixed step (50 per second, after every component's fixedUpdate):
//   1. bodies and colliders made or changed since the last step join the world; objects whose
//      transform was set since then are moved there (their velocity is kept), keeping their
//      shapes unless the move turned them out of the plane or scaled them;
//   2. the simulation advances by one step;
//   3. dynamic and kinematic bodies write their pose back to their object's transform;
//   4. trigger enter and exit reports of the step go out, sorted by the colliders' creation
//      order, once per pair of colliders, to the components of both colliders' objects.
// When a scene has loaded, the shapes of its colliders are worked out ahead (in their bodies'
// frames, split into convex pieces), so its first step only builds them into the simulation;
// one whose fields, body or transform changed in between is worked out again there.
//
// Triggers report whenever at least one side moves: dynamic against anything, and kinematic
// against kinematic or static (which the engine detects itself). Two static colliders never
// report to each other. Bodies do not sleep, so a zone moved onto a body at rest still reports.
// Touching solids rest 0.015 units apart (the simulation's contact skin), and the enter of a
// body moving into a zone is seen one step after the shapes first overlap.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/physics/PhysicsConfig.h"
#include "engine/physics/PhysicsDebug.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
namespace detail {
class WorldImpl;
}

class PhysicsWorld : public System {
 public:
  SystemOrder order() const override { return SystemOrder::Physics; }
  /// A world with these settings; names the configured layers in engine::Layers.
  explicit PhysicsWorld(PhysicsConfig config = {});
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// A world with the game's settings asset (warnings in `log` if it is missing or damaged).
  static std::unique_ptr<PhysicsWorld> fromAsset(Log& log);

  /// The settings the world was made with (gravity may have changed since).
  const PhysicsConfig& config() const;
  /// Gravity in units per second squared.
  Vec2 gravity() const;
  void setGravity(Vec2 g);

  /// The nearest solid collider on a layer of `mask` that a ray from `origin` along `direction`
  /// (any length, not zero) meets within `length` units, or nothing. Trigger zones are never
  /// hit, nor is a collider the ray starts inside. Sees transforms set since the last step.
  /// Lengths beyond 100,000 units are cut to that; a bad ray (zero length or direction, not a
  /// number) hits nothing.
  std::optional<RaycastHit2D> raycast(Vec2 origin, Vec2 direction, float length, LayerMask mask);
  /// The rays cast since this frame began, oldest first (for the debug overlay).
  const std::vector<DebugRay>& raysThisFrame() const;

  /// Calls `visit` once per convex piece or chain of every collider in the world, in the
  /// colliders' creation order, at their bodies' current poses.
  void forEachDebugShape(const std::function<void(const DebugShape&)>& visit);

  /// Where to draw `object` with `alpha` (0 to 1) of a fixed step passed since the last step:
  /// the motion of the nearest moving body at or above the object is interpolated between its
  /// last two steps. Other objects, and objects moved by setting their transform since the last
  /// step, are drawn where their transform says. For drawing only: game logic reads transforms.
  DrawPose drawPose(const Object& object, double alpha) const;

  /// Bodies and colliders taking part (for tests and the inspector).
  std::size_t bodyCount() const;
  std::size_t colliderCount() const;
  /// How many times a collider's shapes have been built into the simulation (for tests and the
  /// inspector): at joining, and again only when its fields or its place on its body change.
  std::size_t shapeBuildCount() const;

  void frameBegin(Engine& engine) override;
  void fixedStep(Engine& engine, double fixedDt) override;
  void objectActivated(Object& object) override;
  void sceneUnloading(Engine& engine) override;
  void sceneLoaded(Engine& engine) override;
  /// Builds every body and collider into the simulation now, as the first step would.
  void prepareFrames(Engine& engine) override;

 private:
  friend class Rigidbody2D;
  friend class Collider2D;

  detail::WorldImpl& impl() { return *impl_; }

  std::unique_ptr<detail::WorldImpl> impl_;
};

}  // namespace engine
