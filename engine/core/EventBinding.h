#pragma once
// A UI notification bound in a scene file: a list of {target object, component type, method}
// that a button click, a slider change or a list selection calls, in the listed order.
//
//   "onClick": [{"target": "@menu", "component": "MainMenu", "method": "StartGame"}]
//
// The methods are the ones registered with ComponentRegistry::...method(). The scene loader
// checks at load time that each target, component and method exists.

#include <string>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class ComponentType;

/// One listener of an EventBinding.
struct EventTarget {
  /// The object whose component is called; when it has been destroyed the call is skipped.
  ObjectRef target;
  /// Type name of the component on `target` (its first component of that type is called).
  std::string component;
  /// Name of a method registered for that type.
  std::string method;
  /// The registration the scene loader checked it against; nullptr looks it up in
  /// ComponentRegistry::instance() at call time.
  const ComponentType* type = nullptr;
};

class EventBinding {
 public:
  /// Listeners in call order.
  std::vector<EventTarget> targets;

  /// Calls every listener without a value (for buttons). Methods taking a value are skipped
  /// with a warning.
  void invoke() const;
  /// Calls every listener with a value (sliders); `void()` methods are called without it.
  void invoke(float value) const;
  /// Calls every listener with a value (lists); `void(float)` methods get it as a float.
  void invoke(int value) const;
  /// Calls every listener with a value (toggles).
  void invoke(bool value) const;

  bool empty() const { return targets.empty(); }
};

}  // namespace engine
