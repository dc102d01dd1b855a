/*
 * Lets a component reach its object, scene and engine, and passes changes of its own switch on to
 * the scene. The raw owner pointer is followed only after hasObject() has looked at the weak
 * pointer beside it, except in transform(), where that test is a debug check.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {

bool componentAttached(const Component* component) { return component && component->hasObject(); }

Transform& Component::transform() const {
  SNARE_CHECK(hasObject(), "Component::transform() is only valid while the component sits on a live object");
  return owner_->transform();
}

// owner_ dangles once the object is gone while a timeline still keeps this component alive.
Engine& Component::engine() const { return hasObject() ? owner_->scene().engine() : Engine::current(); }

bool Component::isActiveAndEnabled() const { return enabled_ && hasObject() && owner_->activeInHierarchy(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // While the object is unbuilt or inactive only the flag changes, and the scene is not told.
  if (!hasObject() || !owner_->built_ || !owner_->activeInHierarchy()) return;
  if (on)
    owner_->scene().enableComponent(*this);
  else
    owner_->scene().disableComponent(*this);
}

void Component::startRoutine(Routine routine) {
  if (!hasObject()) return;
  Engine& e = engine();
  e.routines().start(std::move(routine), *owner_, e.time().time, e.time().frame);
}

}  // namespace engine
