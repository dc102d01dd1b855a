/*
 * A thin front over detail::WorldImpl, which holds the simulation and does the work. Game queries,
 * debug listings and engine callbacks are passed on to it: frameBegin starts a frame, fixedStep
 * advances the simulation, and the scene callbacks unload or rebuild. Layer naming and the
 * automatic tile collider are handled here.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/TileGround.h"
#include "engine/physics/TileCollider2D.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine {

PhysicsWorld::PhysicsWorld(PhysicsConfig config) {
  // Has to run before config is moved into the implementation, which may leave its strings empty.
  // Blank names are skipped so the standing ones survive.
  for (int i = 0; i < 32; ++i)
    if (!config.layerNames[static_cast<std::size_t>(i)].empty())
      Layers::define(i, config.layerNames[static_cast<std::size_t>(i)]);
  impl_ = std::make_unique<detail::WorldImpl>(std::move(config));
}

// Defined here, where WorldImpl is a complete type, as deleting it through a unique_ptr requires.
PhysicsWorld::~PhysicsWorld() = default;

std::unique_ptr<PhysicsWorld> PhysicsWorld::fromAsset(Log& log) {
  return std::make_unique<PhysicsWorld>(PhysicsConfig::load(log));
}

const PhysicsConfig& PhysicsWorld::config() const { return impl_->config; }

Vec2 PhysicsWorld::gravity() const {
  const b2Vec2 g = impl_->world->GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld::setGravity(Vec2 g) {
  // A gravity that is not finite is ignored and the previous one stays in force.
  if (!std::isfinite(g.x) || !std::isfinite(g.y)) return;
  impl_->world->SetGravity({g.x, g.y});
}

std::optional<RaycastHit2D> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float length, LayerMask mask) {
  return impl_->raycast(origin, direction, length, mask);
}

const std::vector<DebugRay>& PhysicsWorld::raysThisFrame() const { return impl_->rays; }

void PhysicsWorld::forEachDebugShape(const std::function<void(const DebugShape&)>& visit) {
  impl_->forEachDebugShape(visit);
}

DrawPose PhysicsWorld::drawPose(const Object& object, double alpha) const {
  return impl_->drawPose(object, alpha);
}

std::size_t PhysicsWorld::bodyCount() const { return impl_->bodyCount(); }
std::size_t PhysicsWorld::colliderCount() const { return impl_->colliderCount(); }
std::size_t PhysicsWorld::shapeBuildCount() const { return impl_->shapeBuilds(); }

void PhysicsWorld::frameBegin(Engine& /*engine*/) { impl_->beginFrame(); }

void PhysicsWorld::fixedStep(Engine& /*engine*/, double fixedDt) { impl_->step(static_cast<float>(fixedDt)); }

// An object that already has a TileCollider2D is left alone, so activating it again adds no second
// one. The type name set here matches the one registered for scene files.
void PhysicsWorld::objectActivated(Object& object) {
  // Tile ground is data; its collider comes with it.
  if (object.getComponent<TileGround>() && !object.getComponent<TileCollider2D>()) {
    auto& c = object.addComponent<TileCollider2D>();
    c.setTypeName("TileCollider2D");
  }
}

void PhysicsWorld::sceneUnloading(Engine& /*engine*/) { impl_->unload(); }

void PhysicsWorld::sceneLoaded(Engine& /*engine*/) { impl_->loaded(); }

void PhysicsWorld::prepareFrames(Engine& /*engine*/) { impl_->buildNow(); }

}  // namespace engine
