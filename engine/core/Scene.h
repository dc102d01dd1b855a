#pragma once
// The objects of the loaded scene and their life cycle. The engine drives the phases; game code
// creates, copies, finds and destroys objects through here.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

namespace engine {

class Engine;

class Scene {
 public:
  explicit Scene(Engine& engine);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return engine_; }

  /// Makes an empty object under `parent` (nullptr: at the root). No callbacks run until
  /// finishBuild(), so a builder can add components and set fields first.
  Object& createObject(std::string name, Object* parent = nullptr);
  /// Runs Awake and onEnable, in creation order, for every component of the objects created
  /// since the last call that are active, and queues their Start for the next start phase.
  void finishBuild();

  /// Copies a template at a world position, with the template's own rotation unless one is
  /// given, and brings the copy to life at once (Awake, onEnable; Start in the next start
  /// phase). Traces "spawn".
  Object& instantiate(const Template& t, Vec3 position, std::optional<Quat> rotation = {});

  /// Destroys the object and its children at the end of the frame. Calling it again, or on an
  /// object already gone, does nothing.
  void destroy(Object& object);
  /// Destroys the object at the end of the first frame at least `seconds` of game time later.
  void destroyAfter(Object& object, double seconds);

  /// The first active object with this tag (whole string, case-sensitive), or nullptr.
  Object* findWithTag(std::string_view tag) const;
  /// Every active object with this tag, in creation order.
  std::vector<Object*> findAllWithTag(std::string_view tag) const;
  /// The first object with this name, active or not, or nullptr.
  Object* find(std::string_view name) const;
  /// Every object of the scene, in creation order (children included).
  const std::vector<std::shared_ptr<Object>>& objects() const { return objects_; }

  /// The objects whose transform was set (to a new value), which moved to another parent or
  /// whose layer changed since the last call, each once, in the order of their first change;
  /// the children that moved with them are not listed. For the physics world, which takes them
  /// before every step to update just the bodies and colliders concerned: a second taker would
  /// rob it.
  std::vector<Object*> takeChanged();
  /// Lists `object` as changed (also while listing is off).
  void listChanged(Object& object);
  /// While off, changes of transforms are not listed (the physics world writing back the poses
  /// of its own bodies, which it knows about).
  void setListingChanges(bool on) { listingChanges_ = on; }
  bool listingChanges() const { return listingChanges_; }

  // Phases, called by Engine::step in this order.
  void runPendingStarts();
  void fixedUpdate();
  void update();
  void lateUpdate();
  /// Timed destroys that are due, then every pending destroy.
  void endFrame(double now);
  /// Destroys every object (with their disable and destroy callbacks), for a scene change.
  void clear();

 private:
  friend class Object;
  friend class Component;

  void registerComponent(Component& c);
  void queueStart(Component& c);
  void enableComponent(Component& c);   // awake if needed, onEnable, queue start
  void disableComponent(Component& c);  // onDisable if it was enabled
  void destroyNow(Object& object, bool traced);

  Engine& engine_;
  std::vector<std::shared_ptr<Object>> objects_;
  std::vector<Object*> unbuilt_;
  // The components of live objects whose class has the hook, in creation order.
  std::vector<Component*> fixedUpdaters_, updaters_, lateUpdaters_;
  std::vector<std::weak_ptr<Component>> pendingStarts_;
  std::vector<ObjectRef> pendingDestroys_;
  struct TimedDestroy {
    double due;
    ObjectRef object;
  };
  std::vector<TimedDestroy> timedDestroys_;
  std::vector<Object*> changed_;  // see takeChanged; each with its changeListed_ set
  bool listingChanges_ = true;
  bool componentsDirty_ = false;
};

}  // namespace engine
