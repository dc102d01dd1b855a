/*
 * Builds tween plans as plain values, with durations and fade alphas brought into range first. The
 * moves share one helper and differ in kind and in the axes they fill, while a fade sets its own
 * fields. Targets are stored as handles, so whether they still exist is settled when the plan is
 * used.
 */
#include "engine/tween/TweenSpec.h"

#include "engine/core/Object.h"

namespace engine {

MoveTarget::MoveTarget(Object& object) : ref(object.ref()) {}

// A null component clears the raw pointer too.
FadeTarget::FadeTarget(std::shared_ptr<Component> component, Fadable* fadable)
    : component_(component), fadable_(component ? fadable : nullptr) {}

FadeTarget::FadeTarget(Object& object) {
  for (const auto& c : object.components()) {
    if (auto* f = dynamic_cast<Fadable*>(c.get())) {
      component_ = ComponentRef<Component>(c);
      fadable_ = f;
      return;
    }
  }
  missing_ = object.name();
}

// An absent handle leaves everything at its defaults, with no missing name, so the fade ends
// without a warning.
FadeTarget::FadeTarget(const ObjectRef& object) {
  if (Object* o = object.get()) *this = FadeTarget(*o);
}

// The raw pointer does not keep its component alive, so it is handed out only while the reference
// still resolves.
Fadable* FadeTarget::get() const { return component_ ? fadable_ : nullptr; }

namespace {

// Anything but a positive duration (zero, negative, NaN) means "at once".
double duration(double seconds) { return seconds > 0.0 ? seconds : 0.0; }

TweenSpec makeMove(TweenKind kind, MoveTarget target, Vec3 to, double seconds, Ease ease) {
  TweenSpec s;
  s.kind = kind;
  s.object = std::move(target.ref);
  s.to = to;
  // A NaN left here would make every completion test false, and the tween would never end.
  s.seconds = duration(seconds);
  s.ease = ease;
  return s;
}

}  // namespace

TweenSpec moveTo(MoveTarget target, Vec3 to, double seconds, Ease ease) {
  return makeMove(TweenKind::Move, std::move(target), to, seconds, ease);
}

TweenSpec moveXTo(MoveTarget target, float x, double seconds, Ease ease) {
  return makeMove(TweenKind::MoveX, std::move(target), {x, 0.0f, 0.0f}, seconds, ease);
}

TweenSpec moveYTo(MoveTarget target, float y, double seconds, Ease ease) {
  return makeMove(TweenKind::MoveY, std::move(target), {0.0f, y, 0.0f}, seconds, ease);
}

TweenSpec moveLocalTo(MoveTarget target, Vec3 to, double seconds, Ease ease) {
  return makeMove(TweenKind::MoveLocal, std::move(target), to, seconds, ease);
}

TweenSpec fadeTo(FadeTarget target, float alpha, double seconds, Ease ease) {
  TweenSpec s;
  s.kind = TweenKind::Fade;
  s.fadable = std::move(target);
  s.alpha = alpha > 1.0f ? 1.0f : (alpha > 0.0f ? alpha : 0.0f);  // NaN becomes 0
  s.seconds = duration(seconds);
  s.ease = ease;
  return s;
}

}  // namespace engine
