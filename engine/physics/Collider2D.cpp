/*
 * Ties a collider to the physics world for as long as it is enabled: onEnable() registers it and
 * onDisable() takes it out. The owning body is read from the world's record once that is placed,
 * and searched for among the object's parents until then.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine {

namespace {
// Program-wide, so that colliders keep their relative order whatever engine they run in.
std::uint64_t g_nextCreationIndex = 1;
}  // namespace

Collider2D::Collider2D() : creationIndex_(g_nextCreationIndex++) {}

Collider2D::~Collider2D() {
  if (world_ && record_) world_->impl().forgetCollider(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  if (!hasObject()) return nullptr;
  // A placed record without an owner means a static collider, so the parents are not searched.
  if (record_ && record_->placed) return record_->owner ? record_->owner->component : nullptr;
  // Nearest first, starting at the collider's own object; a disabled body is passed over in favour
  // of an active one higher up.
  for (const Object* o = &object(); o; o = o->parent())
    if (auto* rb = o->getComponent<Rigidbody2D>(); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

void Collider2D::onEnable() {
  world_ = engine().system<PhysicsWorld>();
  if (world_) world_->impl().addCollider(*this);
}

void Collider2D::onDisable() {
  if (world_) world_->impl().removeCollider(*this);
  world_ = nullptr;
}

}  // namespace engine
