#pragma once
// An engine service that takes part in the frame (input, physics, tweens, drawing, audio).
// The engine calls each hook on every system in the order SystemOrder.h declares.

#include "engine/core/SystemOrder.h"

namespace engine {

class Engine;
class Object;

class System {
 public:
  virtual ~System() = default;

  /// This system's place in every hook's order (SystemOrder.h); read once, when it is added.
  virtual SystemOrder order() const { return SystemOrder::Unlisted; }

  /// Start of the frame: device events and input notifications.
  virtual void frameBegin(Engine& /*engine*/) {}
  /// One fixed step, after every component's fixedUpdate: physics and trigger reports.
  virtual void fixedStep(Engine& /*engine*/, double /*fixedDt*/) {}
  /// After every component's update, before timed routines resume: tweens.
  virtual void afterUpdate(Engine& /*engine*/, double /*dt*/) {}
  /// After the frame has ended (destroys and scene loads done): drawing. `alpha` is the
  /// fraction of a fixed step that has passed since the last one, for interpolation.
  virtual void draw(Engine& /*engine*/, double /*alpha*/) {}

  /// An object entered the active hierarchy (after its components were enabled).
  virtual void objectActivated(Object& /*object*/) {}
  /// An object left the active hierarchy (after its components were disabled).
  virtual void objectDeactivated(Object& /*object*/) {}
  /// An object is about to be destroyed (its callbacks have run; it is still in the scene).
  virtual void objectDestroyed(Object& /*object*/) {}
  /// The whole scene is about to be cleared for a load: drop per-scene state without reports.
  virtual void sceneUnloading(Engine& /*engine*/) {}
  /// A new scene has been built and its objects woken.
  virtual void sceneLoaded(Engine& /*engine*/) {}
  /// The program has set up its first scene (a practice start included) and is about to run
  /// frames: work the first frame would otherwise do can be done here, before any frame is timed.
  virtual void prepareFrames(Engine& /*engine*/) {}
};

}  // namespace engine
