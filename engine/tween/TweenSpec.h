#pragma once
// What one tween does, as a value: which object or alpha it changes, to what, over how long and
// with which easing. Made by the functions below, then played at once (Tweens::play) or
// inserted into a timeline (Timeline::insert). The target value is fixed here, when the plan is
// made; the start value is read later, when the tween begins.

#include <concepts>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Fadable.h"

namespace engine {

class Object;

/// The object a move changes, given as an object or a handle. Held weakly: once the object is
/// gone the move does nothing and ends.
struct MoveTarget {
  MoveTarget(Object& object);  // NOLINT(google-explicit-constructor): a target reads as its object
  MoveTarget(ObjectRef object) : ref(std::move(object)) {}  // NOLINT(google-explicit-constructor)
  ObjectRef ref;                                            ///< the object moved; may be absent
};

/// A component whose alpha can be faded (a sprite renderer, a UI image).
template <class T>
concept FadableComponent = std::derived_from<T, Component> && std::derived_from<T, Fadable>;

/// The alpha a fade changes: a component that is also Fadable (a sprite, a UI image), given
/// directly, by component handle, or by its object. Held weakly: once the component's object is
/// gone the fade does nothing and ends.
class FadeTarget {
 public:
  FadeTarget() = default;
  /// The first Fadable component of `object`. With none, the fade warns once and ends.
  FadeTarget(Object& object);  // NOLINT(google-explicit-constructor)
  /// The same through a handle; an absent handle makes a fade that just ends.
  FadeTarget(const ObjectRef& object);  // NOLINT(google-explicit-constructor)
  /// The sprite (or other fadable component) itself.
  template <FadableComponent T>
  FadeTarget(T& component)  // NOLINT(google-explicit-constructor)
      : FadeTarget(component.shared_from_this(), static_cast<Fadable*>(&component)) {}
  /// A sprite by its handle; an absent handle makes a fade that just ends.
  template <FadableComponent T>
  FadeTarget(const ComponentRef<T>& component)  // NOLINT(google-explicit-constructor)
      : FadeTarget(component.lock(), static_cast<Fadable*>(component.get())) {}

  /// The alpha to change, or nullptr once its object is gone (or when there was none).
  Fadable* get() const;
  /// Name of an object that was given but had nothing to fade ("" otherwise), for the warning.
  const std::string& missing() const { return missing_; }

 private:
  FadeTarget(std::shared_ptr<Component> component, Fadable* fadable);

  ComponentRef<Component> component_;
  Fadable* fadable_ = nullptr;
  std::string missing_;
};

/// Which value a tween changes.
enum class TweenKind {
  Move,       ///< world position
  MoveX,      ///< world x only; y and z stay as they are in every update
  MoveY,      ///< world y only; x and z stay as they are in every update
  MoveLocal,  ///< position relative to the parent
  Fade,       ///< alpha of a Fadable
};

/// One tween, not yet running. Prefer the maker functions below to filling it by hand.
struct TweenSpec {
  TweenKind kind = TweenKind::Move;
  ObjectRef object;           ///< the object moved (moves only)
  FadeTarget fadable;         ///< the alpha changed (fades only)
  Vec3 to;                    ///< target position, world units (MoveX reads only x, MoveY only y)
  float alpha = 0.0f;         ///< target alpha, 0 to 1 (fades only)
  double seconds = 0.0;       ///< duration, game seconds; 0 reaches the target in the first update
  Ease ease = Ease::OutQuad;  ///< the default is quadratic ease-out
  /// Runs once when the tween reaches its target; never when it is killed or its target is gone.
  std::function<void()> onComplete;
};

/// A move of `target`'s world position to `to` (world units) over `seconds`.
TweenSpec moveTo(MoveTarget target, Vec3 to, double seconds, Ease ease = Ease::OutQuad);
/// A move of `target`'s world x alone to `x` over `seconds`.
TweenSpec moveXTo(MoveTarget target, float x, double seconds, Ease ease = Ease::OutQuad);
/// A move of `target`'s world y alone to `y` over `seconds`.
TweenSpec moveYTo(MoveTarget target, float y, double seconds, Ease ease = Ease::OutQuad);
/// A move of `target`'s local position (relative to its parent) to `to` over `seconds`.
TweenSpec moveLocalTo(MoveTarget target, Vec3 to, double seconds, Ease ease = Ease::OutQuad);
/// A fade of `target`'s alpha to `alpha` (clamped to 0..1) over `seconds`.
TweenSpec fadeTo(FadeTarget target, float alpha, double seconds, Ease ease = Ease::OutQuad);

}  // namespace engine
