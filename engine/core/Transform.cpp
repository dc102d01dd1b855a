#include "engine/core/Transform.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// One stamp counter for every transform of the program: a change stamps a value newer than all
// before it, so the newest stamp up a parent chain grows with any change on that chain, also
// after a move to another parent (a sum of per-transform counts could come out equal there).
std::uint64_t g_stamp = 0;

// Stores `value` and reports whether anything changed. Bit for bit, so that a set that keeps
// the value (the Kid turning to the way it already faces, every frame) is no change at all, and
// a set of -0 over +0 still is one.
template <class T>
bool store(T& field, const T& value) {
  if (std::memcmp(&field, &value, sizeof(T)) == 0) return false;
  field = value;
  return true;
}
}  // namespace

void Transform::touched() {
  ownVersion_ = ++g_stamp;
  Scene& scene = owner_.scene();
  if (scene.listingChanges()) scene.listChanged(owner_);
}

std::uint64_t Transform::version() const {
  std::uint64_t v = ownVersion_;
  for (const Object* p = owner_.parent(); p; p = p->parent()) v = std::max(v, p->transform().ownVersion_);
  return v;
}

void Transform::setLocalPosition(Vec3 p) {
  if (store(localPosition_, p)) touched();
}

Vec3 Transform::position() const {
  const Object* parent = owner_.parent();
  return parent ? parent->transform().transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 p) {
  const Object* parent = owner_.parent();
  if (store(localPosition_, parent ? parent->transform().inverseTransformPoint(p) : p)) touched();
}

void Transform::setLocalRotation(Quat q) {
  if (store(localRotation_, q.normalized())) touched();
}

Quat Transform::rotation() const {
  const Object* parent = owner_.parent();
  return parent ? (parent->transform().rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::setRotation(Quat q) {
  const Object* parent = owner_.parent();
  if (store(localRotation_,
            parent ? (parent->transform().rotation().inverse() * q).normalized() : q.normalized()))
    touched();
}

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
  const Object* parent = owner_.parent();
  bool changed = false;
  if (parent) {
    const Transform& up = parent->transform();
    changed = store(localPosition_, up.inverseTransformPoint(p));
    changed = store(localRotation_, (up.rotation().inverse() * q).normalized()) || changed;
  } else {
    changed = store(localPosition_, p);
    changed = store(localRotation_, q.normalized()) || changed;
  }
  if (changed) touched();
}

void Transform::rotate(Vec3 degrees) {
  if (store(localRotation_, (localRotation_ * Quat::fromEuler(degrees)).normalized())) touched();
}

void Transform::setLocalScale(Vec3 s) {
  if (store(localScale_, s)) touched();
}

Vec3 Transform::lossyScale() const {
  const Object* parent = owner_.parent();
  return parent ? parent->transform().lossyScale().scaled(localScale_) : localScale_;
}

Vec3 Transform::transformPoint(Vec3 local) const {
  return position() + rotation().rotate(local.scaled(lossyScale()));
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  const Vec3 s = lossyScale();
  const Vec3 r = rotation().inverse().rotate(world - position());
  auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
  return {div(r.x, s.x), div(r.y, s.y), div(r.z, s.z)};
}

}  // namespace engine
