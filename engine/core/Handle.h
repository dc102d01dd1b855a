#pragma once
// Non-owning references between scene objects and components. A handle reads as absent once
// its object has been destroyed (at the end of the frame in which Destroy was called), so a
// component can keep one without ever touching a dead object. `->` and `*` are only valid
// while the handle is present (test it, or use get()); an absent one is a checked fault (see
// Check.h).

#include <memory>

#include "engine/core/Check.h"

namespace engine {

class Object;
class Component;

/// A weak reference to a scene object.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): reads like a null pointer
  explicit ObjectRef(const std::shared_ptr<Object>& object) : weak_(object), raw_(object.get()) {}

  /// The object, or nullptr once it has been destroyed (or was never set).
  Object* get() const { return weak_.expired() ? nullptr : raw_; }
  /// The object; only valid while the handle is present.
  Object* operator->() const { return present(); }
  Object& operator*() const { return *present(); }
  explicit operator bool() const { return get() != nullptr; }
  /// True when both refer to the same object (absent handles compare equal).
  bool operator==(const ObjectRef& o) const { return get() == o.get(); }
  void reset() {
    weak_.reset();
    raw_ = nullptr;
  }

 private:
  Object* present() const {
    Object* o = get();
    SNARE_CHECK(o, "an ObjectRef is dereferenced only while its object is alive");
    return o;
  }

  std::weak_ptr<Object> weak_;
  Object* raw_ = nullptr;
};

/// True when the component still sits on a live object. Defined in Component.cpp.
bool componentAttached(const Component* component);

/// A weak reference to a component of type T. Absent once the component's object is gone,
/// even while something else (a running timeline) still keeps the component's state alive.
template <class T>
class ComponentRef {
 public:
  ComponentRef() = default;
  ComponentRef(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  explicit ComponentRef(const std::shared_ptr<T>& c) : weak_(c), raw_(c.get()) {}

  T* get() const {
    if (weak_.expired() || !componentAttached(raw_)) return nullptr;
    return raw_;
  }
  /// The component; only valid while the handle is present.
  T* operator->() const { return present(); }
  T& operator*() const { return *present(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() {
    weak_.reset();
    raw_ = nullptr;
  }
  /// A strong pointer to the component's state, for closures that must keep it alive.
  std::shared_ptr<T> lock() const { return weak_.lock(); }

 private:
  T* present() const {
    T* c = get();
    SNARE_CHECK(c, "a ComponentRef is dereferenced only while its component sits on a live object");
    return c;
  }

  std::weak_ptr<T> weak_;
  T* raw_ = nullptr;
};

}  // namespace engine
