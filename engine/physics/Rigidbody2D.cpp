/*
 * Gives game code one view of a body's velocity: calls go to the Box2D body once it exists and to
 * pending values before that. Enabling registers the component with the world, which creates the
 * body at a later sync from the pending values; disabling saves the velocities back.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine {

namespace {
constexpr float kDegPerRad = 180.0f / b2_pi;
}

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() {
  // onDisable clears world_, so this runs only for a component destroyed while still registered.
  if (world_ && record_) world_->impl().forgetBody(*this);
}

Vec2 Rigidbody2D::velocity() const {
  if (record_ && record_->body) {
    const b2Vec2 v = record_->body->GetLinearVelocity();
    return {v.x, v.y};
  }
  return pendingVelocity_;
}

void Rigidbody2D::setVelocity(Vec2 v) {
  if (!std::isfinite(v.x) || !std::isfinite(v.y)) return;  // a NaN would poison the whole world
  if (record_ && record_->body) {
    // The type last applied decides here, not bodyType, which may have changed since the last
    // sync.
    if (record_->type != BodyType::Static) record_->body->SetLinearVelocity({v.x, v.y});
    return;
  }
  if (bodyType != BodyType::Static) pendingVelocity_ = v;
}

float Rigidbody2D::angularVelocity() const {
  if (record_ && record_->body) return record_->body->GetAngularVelocity() * kDegPerRad;
  return pendingAngularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  if (!std::isfinite(degreesPerSecond)) return;
  if (record_ && record_->body) {
    // Box2D works in radians: 90 degrees per second becomes about 1.571.
    if (record_->type != BodyType::Static) record_->body->SetAngularVelocity(degreesPerSecond / kDegPerRad);
    return;
  }
  if (bodyType != BodyType::Static) pendingAngularVelocity_ = degreesPerSecond;
}

bool Rigidbody2D::simulated() const { return record_ && record_->body; }

void Rigidbody2D::onEnable() {
  world_ = engine().system<PhysicsWorld>();
  if (world_) world_->impl().addBody(*this);
}

void Rigidbody2D::onDisable() {
  if (world_) world_->impl().removeBody(*this);
  world_ = nullptr;
}

}  // namespace engine
