#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

Object::Object(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)) {}

Object::~Object() = default;

void Object::setLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  scene_.listChanged(*this);  // the physics world refilters the object's colliders
}

bool Object::activeInHierarchy() const {
  for (const Object* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void Object::setActive(bool on) {
  if (activeSelf_ == on) return;
  const bool parentActive = !parent_ || parent_->activeInHierarchy();
  activeSelf_ = on;
  if (!built_) return;  // still being built (a scene file's inactive object): nothing was switched
  if (auto e = scene_.engine().trace().event("active")) e.str("name", name_).boolean("on", on);
  if (!parentActive) return;
  propagateActivation(on);
}

void Object::propagateActivation(bool becameActive) {
  if (becameActive) {
    const auto comps = components_;  // an awake may add components
    for (auto& c : comps) scene_.enableComponent(*c);
  } else {
    ++activationEpoch_;
    for (auto& c : components_) scene_.disableComponent(*c);
  }
  const auto kids = children_;  // callbacks may reparent
  // Only children whose own switch is on change state with their parent.
  for (Object* child : kids)
    if (child->activeSelf_) child->propagateActivation(becameActive);
  if (becameActive)
    scene_.engine().notifyActivated(*this);
  else
    scene_.engine().notifyDeactivated(*this);
}

void Object::setParent(Object* parent, bool keepWorldPose) {
  if (parent == parent_ || parent == this) return;
  const Vec3 pos = transform_.position();
  const Quat rot = transform_.rotation();
  const Vec3 scale = transform_.lossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorldPose) {
    transform_.setPosition(pos);
    transform_.setRotation(rot);
    const Vec3 ps = parent_ ? parent_->transform_.lossyScale() : Vec3{1, 1, 1};
    auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
    transform_.setLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
  }
  // A new parent is a change even when the local values came out the same.
  transform_.touched();
}

Object* Object::findChild(std::string_view name) const {
  for (Object* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

void Object::attach(std::shared_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  c.ownerWeak_ = weak_from_this();
  components_.push_back(std::move(component));
  scene_.registerComponent(c);
  // Added to a live, active object: it wakes at once.
  if (built_ && activeInHierarchy()) scene_.enableComponent(c);
}

}  // namespace engine
