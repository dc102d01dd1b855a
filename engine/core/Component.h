#pragma once
// The base of every behaviour. The engine calls the virtual hooks below in the frame order of
// Engine::step; a component overrides the ones it needs. The per-frame hooks (fixedUpdate,
// update, lateUpdate) are not called at all on a component whose class does not override them,
// so a scene of many plain pieces costs nothing per frame for them.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Check.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

namespace engine {

class Object;
class Transform;
class Engine;
class Collider2D;
struct RoutineId;

/// The per-frame hooks a component class overrides, as bits (see hooksOf).
enum FrameHook : std::uint8_t {
  kFixedUpdateHook = 1,
  kUpdateHook = 2,
  kLateUpdateHook = 4,
  kAllFrameHooks = 7,
};

class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  /// The object the component sits on. Only valid while hasObject() is true (checked, see
  /// Check.h); a component whose state a timeline keeps alive outlives its object.
  Object& object() const {
    SNARE_CHECK(hasObject(), "Component::object() is only valid while the component sits on a live object");
    return *owner_;
  }
  bool hasObject() const { return owner_ != nullptr && !ownerWeak_.expired(); }
  /// The object's transform; only valid while hasObject() is true, as object().
  Transform& transform() const;
  /// The engine running this component's scene.
  Engine& engine() const;

  /// The component's own switch (objects have theirs too).
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  /// Enabled, and its object is active in the hierarchy.
  bool isActiveAndEnabled() const;

  /// Starts a timed routine owned by this component's object; its first step runs now.
  void startRoutine(Routine routine);

  /// The name the scene files use for this class (set by the component registry).
  const std::string& typeName() const { return typeName_; }
  void setTypeName(std::string name) { typeName_ = std::move(name); }

  /// The per-frame hooks the scene calls on this component (FrameHook bits): those its class
  /// overrides when it was made by Object::addComponent or the component registry, all of them
  /// when it was made elsewhere and attached.
  std::uint8_t frameHooks() const { return frameHooks_; }

 protected:
  /// Once, when the object is first active (at creation or at its first switch-on).
  virtual void awake() {}
  /// Each time the component becomes active and enabled.
  virtual void onEnable() {}
  /// Each time it stops being active and enabled, including just before it is destroyed.
  virtual void onDisable() {}
  /// Once, before the first frame in which the component is active and enabled.
  virtual void start() {}
  /// Every frame.
  virtual void update() {}
  /// Every fixed physics step (50 per second), before the physics step itself.
  virtual void fixedUpdate() {}
  /// Every frame, after all updates, tweens and routines.
  virtual void lateUpdate() {}
  /// Once, when the object is destroyed (after onDisable).
  virtual void onDestroy() {}

 public:
  /// Another collider entered a trigger zone of this object (or this object's collider entered
  /// a zone). Reported after the physics step in which it happened.
  virtual void onTriggerEnter(Collider2D& /*other*/) {}
  /// Another collider left (or was switched off, or destroyed) while overlapping.
  virtual void onTriggerExit(Collider2D& /*other*/) {}

 private:
  friend class Object;
  friend class Scene;
  friend class ComponentRegistry;

  Object* owner_ = nullptr;
  std::weak_ptr<Object> ownerWeak_;
  std::string typeName_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;                 // onEnable ran and onDisable has not yet
  std::uint8_t frameHooks_ = kAllFrameHooks;  // set by Object and ComponentRegistry
};

namespace detail {
// Names T's hooks from a class derived from it, where protected overrides are visible; the
// class a hook's member pointer belongs to tells whether anyone below Component overrides it.
template <class T>
struct HookProbe : T {
  static constexpr std::uint8_t mask() {
    std::uint8_t m = 0;
    if constexpr (requires { &HookProbe::fixedUpdate; }) {
      if (!std::is_same_v<decltype(&HookProbe::fixedUpdate), void (Component::*)()>) m |= kFixedUpdateHook;
    } else {
      m |= kFixedUpdateHook;
    }
    if constexpr (requires { &HookProbe::update; }) {
      if (!std::is_same_v<decltype(&HookProbe::update), void (Component::*)()>) m |= kUpdateHook;
    } else {
      m |= kUpdateHook;
    }
    if constexpr (requires { &HookProbe::lateUpdate; }) {
      if (!std::is_same_v<decltype(&HookProbe::lateUpdate), void (Component::*)()>) m |= kLateUpdateHook;
    } else {
      m |= kLateUpdateHook;
    }
    return m;
  }
};
}  // namespace detail

/// The per-frame hooks (FrameHook bits) class T or one of its bases below Component overrides.
/// A class that cannot be looked into counts as having all of them: a final class, and a hook
/// overridden privately where the compiler will not let the probe name it.
template <class T>
constexpr std::uint8_t hooksOf() {
  static_assert(std::is_base_of_v<Component, T>);
  if constexpr (std::is_final_v<T>)
    return kAllFrameHooks;
  else
    return detail::HookProbe<T>::mask();
}

}  // namespace engine
