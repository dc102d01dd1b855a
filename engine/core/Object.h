#pragma once
// A scene object: a name, a tag, a layer, an active flag, a place in the parent/child tree, a
// transform and a list of components. Objects belong to their scene; everything else refers to
// them through ObjectRef.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class Object : public std::enable_shared_from_this<Object> {
 public:
  /// Made only by Scene::createObject; the scene keeps the one strong reference.
  Object(Scene& scene, std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  /// Tags compare as whole strings, case-sensitively.
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }

  /// Physics layer index, 0 to 31 (names in Layers).
  int layer() const { return layer_; }
  void setLayer(int layer);

  /// The object's own switch.
  bool activeSelf() const { return activeSelf_; }
  /// On only when this object and every parent are switched on.
  bool activeInHierarchy() const;
  /// Switches the object on or off. Switching on runs Awake (the first time) and the enable
  /// callbacks of its components and of its children that become active; switching off runs
  /// the disable callbacks and ends the timed routines of every object it turns off.
  void setActive(bool on);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  Object* parent() const { return parent_; }
  const std::vector<Object*>& children() const { return children_; }
  /// Moves the object under another parent (nullptr: to the root), keeping its world pose.
  void setParent(Object* parent, bool keepWorldPose = true);
  /// The child with this name, or nullptr.
  Object* findChild(std::string_view name) const;

  Scene& scene() const { return scene_; }
  /// A weak handle to this object.
  ObjectRef ref() { return ObjectRef(shared_from_this()); }

  /// Adds a component. Its Awake and enable callbacks run at once when the object is active
  /// and the object has finished being built (see Scene).
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    c->Component::frameHooks_ = hooksOf<T>();
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  /// Adds a component made elsewhere (the scene loader's factories).
  void attach(std::shared_ptr<Component> component);

  /// The first component of type T (or derived from it), or nullptr.
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  /// Like getComponent, as a weak reference.
  template <class T>
  ComponentRef<T> getComponentRef() const {
    for (const auto& c : components_)
      if (auto t = std::dynamic_pointer_cast<T>(c)) return ComponentRef<T>(t);
    return {};
  }
  /// The first component of type T on this object or below it, depth first.
  template <class T>
  T* getComponentInChildren() const {
    if (auto* t = getComponent<T>()) return t;
    for (Object* child : children_)
      if (auto* t = child->getComponentInChildren<T>()) return t;
    return nullptr;
  }
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  /// Destroy was called; the object goes at the end of the frame.
  bool destroyPending() const { return destroyPending_; }

 private:
  friend class Scene;
  friend class Component;
  friend class RoutineScheduler;

  void propagateActivation(bool becameActive);

  Scene& scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  bool destroyed_ = false;     // callbacks have run; the scene lets go of it this frame
  bool built_ = false;         // set once the builder has finished; before it no callbacks run
  bool changeListed_ = false;  // in the scene's list of changed objects
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  std::vector<std::shared_ptr<Component>> components_;
  Transform transform_{*this};
  // Bumped each time the object leaves the active hierarchy: a timed routine started under an
  // older value ends instead of resuming.
  std::uint64_t activationEpoch_ = 0;
};

}  // namespace engine
