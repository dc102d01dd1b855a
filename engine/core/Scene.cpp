/*
 * Owns the objects of a scene and carries their components from creation to removal. New objects
 * wait in a batch until finishBuild wakes and enables them; enabling queues the first start, and
 * the frame loops call only components that are started and enabled. Destroying just marks and
 * queues an object: endFrame runs the callbacks and then lets it go. The update lists hold raw
 * pointers, so their entries are erased in that same late sweep, or in clear, before the objects
 * are released.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

Scene::Scene(Engine& engine) : engine_(engine) {}

Scene::~Scene() {
  // No callbacks here: the engine clears a scene properly before it lets it go.
  for (auto& o : objects_) o->children_.clear();
}

// Runs no callback: the object stays unbuilt until the next finishBuild, so a builder can add
// components and children first. The parent link is set directly, without setParent, so the local
// transform values are left as they are.
Object& Scene::createObject(std::string name, Object* parent) {
  auto obj = std::make_shared<Object>(*this, std::move(name));
  Object& ref = *obj;
  objects_.push_back(std::move(obj));
  if (parent) {
    ref.parent_ = parent;
    parent->children_.push_back(&ref);
  }
  unbuilt_.push_back(&ref);
  return ref;
}

void Scene::finishBuild() {
  // Mark all first so that callbacks of one object see the others as built.
  auto batch = std::move(unbuilt_);
  unbuilt_.clear();
  for (Object* o : batch) o->built_ = true;
  for (Object* o : batch) {
    if (o->destroyPending_ || !o->activeInHierarchy()) continue;
    const auto comps = o->components_;
    for (auto& c : comps) enableComponent(*c);
  }
  for (Object* o : batch)
    if (!o->destroyPending_ && o->activeInHierarchy()) engine_.notifyActivated(*o);
}

void Scene::registerComponent(Component& c) {
  // Only the components whose class has a hook join its list: an empty call per component per
  // frame is most of the frame's cost in a scene of many plain bodies.
  if (c.frameHooks_ & kFixedUpdateHook) fixedUpdaters_.push_back(&c);
  if (c.frameHooks_ & kUpdateHook) updaters_.push_back(&c);
  if (c.frameHooks_ & kLateUpdateHook) lateUpdaters_.push_back(&c);
}

void Scene::queueStart(Component& c) { pendingStarts_.push_back(c.weak_from_this()); }

void Scene::enableComponent(Component& c) {
  if (!c.hasObject() || !c.owner_->activeInHierarchy()) return;
  // The flag goes up before the call, so an awake that leads back here does not run twice. Awake
  // may also switch the object off, which is why the hierarchy is tested again below.
  if (!c.awoken_) {
    c.awoken_ = true;
    c.awake();
  }
  if (c.enabled_ && !c.enableCalled_ && c.owner_->activeInHierarchy()) {
    c.enableCalled_ = true;
    c.onEnable();
    // An enable before the first start queues the component again; runPendingStarts drops the
    // repeats by started_.
    if (!c.started_) queueStart(c);
  }
}

void Scene::disableComponent(Component& c) {
  // Pairs onDisable with an earlier onEnable: a component that was never enabled, or is disabled
  // already, gets no call.
  if (!c.enableCalled_) return;
  c.enableCalled_ = false;
  c.onDisable();
}

Object& Scene::instantiate(const Template& t, Vec3 position, std::optional<Quat> rotation) {
  Object& copy = t.source->build(*this);
  copy.transform().setPosition(position);
  if (rotation) copy.transform().setRotation(*rotation);
  if (auto e = engine_.trace().event("spawn"))
    e.str("name", copy.name()).num("x", position.x).num("y", position.y);
  // The pose is set before this call because awake and onEnable run inside it and so find the copy
  // in place.
  finishBuild();
  return copy;
}

void Scene::destroy(Object& object) {
  if (object.destroyPending_) return;
  // From here on the tag and name searches pass over the object, while its components may still be
  // updated until endFrame.
  object.destroyPending_ = true;
  pendingDestroys_.push_back(object.ref());
}

void Scene::destroyAfter(Object& object, double seconds) {
  timedDestroys_.push_back({engine_.time().time + seconds, object.ref()});
}

Object* Scene::findWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (!o->destroyPending_ && o->tag_ == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<Object*> Scene::findAllWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  for (const auto& o : objects_)
    if (!o->destroyPending_ && o->tag_ == tag && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

// Unlike the tag searches, this also finds inactive objects; of several with the name, the one
// created first wins.
Object* Scene::find(std::string_view name) const {
  for (const auto& o : objects_)
    if (o->name_ == name && !o->destroyPending_) return o.get();
  return nullptr;
}

std::vector<Object*> Scene::takeChanged() {
  std::vector<Object*> out;
  out.swap(changed_);
  for (Object* o : out) o->changeListed_ = false;
  return out;
}

void Scene::listChanged(Object& object) {
  if (object.changeListed_) return;
  object.changeListed_ = true;
  changed_.push_back(&object);
}

void Scene::runPendingStarts() {
  // Starts may wake further objects; those start in this same phase.
  for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
    auto c = pendingStarts_[i].lock();
    // A component passed over because it is switched off loses its place; the next enable queues
    // it again, as started_ is still false.
    if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    c->start();
  }
  pendingStarts_.clear();
}

// The per-frame loops visit the components that existed when the loop began; a component
// added meanwhile has not started and would be skipped anyway.
void Scene::fixedUpdate() {
  const std::size_t n = fixedUpdaters_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = fixedUpdaters_[i];
    if (c->started_ && c->enableCalled_) c->fixedUpdate();
  }
}

void Scene::update() {
  const std::size_t n = updaters_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = updaters_[i];
    if (c->started_ && c->enableCalled_) c->update();
  }
}

void Scene::lateUpdate() {
  const std::size_t n = lateUpdaters_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = lateUpdaters_[i];
    if (c->started_ && c->enableCalled_) c->lateUpdate();
  }
}

void Scene::destroyNow(Object& root, bool traced) {
  // Children go with their parent; gather the subtree first, deepest last.
  std::vector<Object*> doomed{&root};
  for (std::size_t i = 0; i < doomed.size(); ++i)
    for (Object* c : doomed[i]->children_) doomed.push_back(c);
  if (traced)
    if (auto e = engine_.trace().event("destroy")) e.str("name", root.name_);
  for (Object* o : doomed) {
    o->destroyPending_ = true;
    o->destroyed_ = true;
    for (auto& c : o->components_) disableComponent(*c);
    for (auto& c : o->components_)
      if (c->awoken_) c->onDestroy();
    engine_.notifyDestroyed(*o);
  }
  // Links are cut only after the callbacks have run, so these can still reach the parent and the
  // children.
  if (root.parent_) {
    auto& sib = root.parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), &root), sib.end());
    root.parent_ = nullptr;
  }
  for (Object* o : doomed) {
    ++o->activationEpoch_;
    o->children_.clear();
    o->parent_ = nullptr;
  }
  componentsDirty_ = true;
}

void Scene::endFrame(double now) {
  constexpr double kSlack = 1e-6;
  if (!timedDestroys_.empty()) {
    std::size_t keep = 0;
    for (auto& td : timedDestroys_) {
      Object* o = td.object.get();
      if (!o) continue;
      // With now at 3.4999995 and due at 3.5, the slack brings the sum to 3.5000005 and the object
      // goes this frame. destroy only queues, so no callback touches the list during the walk.
      if (now + kSlack >= td.due)
        destroy(*o);
      else
        timedDestroys_[keep++] = td;
    }
    timedDestroys_.resize(keep);
  }
  // A destroy callback may destroy more; keep going until nothing is pending.
  while (!pendingDestroys_.empty()) {
    auto batch = std::move(pendingDestroys_);
    pendingDestroys_.clear();
    for (auto& ref : batch)
      if (Object* o = ref.get(); o && !o->destroyed_) destroyNow(*o, true);
  }
  if (componentsDirty_) {
    componentsDirty_ = false;
    // The raw-pointer lists are swept before objects_, since these tests read flags in the
    // objects, and erasing the shared pointers may free them.
    auto gone = [](Component* c) { return c->owner_->destroyed_; };
    for (auto* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_})
      list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
    unbuilt_.erase(std::remove_if(unbuilt_.begin(), unbuilt_.end(), [](Object* o) { return o->destroyed_; }),
                   unbuilt_.end());
    changed_.erase(std::remove_if(changed_.begin(), changed_.end(), [](Object* o) { return o->destroyed_; }),
                   changed_.end());
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](const std::shared_ptr<Object>& o) { return o->destroyed_; }),
                   objects_.end());
  }
}

void Scene::clear() {
  // The size is read on each pass because a destroy callback may create objects, which are then
  // reached as well.
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    Object& o = *objects_[i];
    if (!o.parent_ && !o.destroyed_) destroyNow(o, false);
  }
  // Objects whose parent was destroyed separately are already marked.
  for (auto& o : objects_) o->destroyPending_ = true;
  fixedUpdaters_.clear();
  updaters_.clear();
  lateUpdaters_.clear();
  unbuilt_.clear();
  for (Object* o : changed_) o->changeListed_ = false;
  changed_.clear();
  pendingStarts_.clear();
  pendingDestroys_.clear();
  timedDestroys_.clear();
  objects_.clear();
  componentsDirty_ = false;
}

}  // namespace engine
