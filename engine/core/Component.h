#pragma once
// The base of every behaviour. The engine calls the virtual hooks below in the frame order of
// Engine::step; a component overrides the ones it needs.

#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

namespace engine {

class Object;
class Transform;
class Engine;
class Collider2D;
struct RoutineId;

class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  /// The object the component sits on. Only valid while hasObject() is true; a component whose
  /// state a timeline keeps alive outlives its object.
  Object& object() const { return *owner_; }
  bool hasObject() const { return owner_ != nullptr && !ownerWeak_.expired(); }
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

  Object* owner_ = nullptr;
  std::weak_ptr<Object> ownerWeak_;
  std::string typeName_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // onEnable ran and onDisable has not yet
};

}  // namespace engine
