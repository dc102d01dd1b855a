#include "engine/physics/detail/WorldImpl.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/detail/Polygons.h"

namespace engine::detail {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Shapes that differ by less than this (units) are the same; float noise must not rebuild.
constexpr float kShapeTolerance = 1e-5f;
// At most this many rays are kept per frame for the overlay.
constexpr std::size_t kMaxRecordedRays = 4096;

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

// Box2D keeps user data as an integer; it holds the fixture's collider record.
ColliderRecord* recordOf(b2Fixture* f) {
  return reinterpret_cast<ColliderRecord*>(f->GetUserData().pointer);  // NOLINT(performance-no-int-to-ptr)
}

b2BodyType toB2(BodyType t) {
  switch (t) {
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

bool sameShapes(const std::vector<BodyShape>& a, const std::vector<BodyShape>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].chain != b[i].chain || a[i].points.size() != b[i].points.size()) return false;
    for (std::size_t j = 0; j < a[i].points.size(); ++j) {
      const Vec2 d = a[i].points[j] - b[i].points[j];
      if (std::fabs(d.x) > kShapeTolerance || std::fabs(d.y) > kShapeTolerance) return false;
    }
  }
  return true;
}

std::string describe(const Object& o) { return "'" + o.name() + "'"; }

template <class T>
bool sameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Where a body comes in a pass over everything: just before its first collider, or after all
// colliders when it has none.
std::uint64_t bodyKey(const BodyRecord& b) {
  if (b.colliders.empty()) return (std::uint64_t{1} << 62) + b.seq;
  std::uint64_t first = std::numeric_limits<std::uint64_t>::max();
  for (const ColliderRecord* c : b.colliders) first = std::min(first, c->seq);
  return first * 2;
}

int layerOf(const Object& o) { return o.layer() >= 0 && o.layer() < 32 ? o.layer() : 0; }

}  // namespace

WorldImpl::WorldImpl(PhysicsConfig cfg) : config(std::move(cfg)) {
  world = std::make_unique<b2World>(toB2(config.gravity));
  // Sleeping bodies would miss zones moved onto them and make reports depend on rest timing.
  world->SetAllowSleeping(false);
  world->SetContactListener(this);
  world->SetContactFilter(this);
}

WorldImpl::~WorldImpl() {
  // Components that are still registered (an engine torn down without clearing its scene)
  // must not call back into a world that is gone.
  for (auto& b : bodies_)
    if (!b->dead && b->component) {
      b->component->record_ = nullptr;
      b->component->world_ = nullptr;
    }
  for (auto& c : colliders_)
    if (!c->dead && c->component) {
      c->component->record_ = nullptr;
      c->component->world_ = nullptr;
    }
  world->SetContactListener(nullptr);
  world->SetContactFilter(nullptr);
  world.reset();
}

void WorldImpl::noteEngine(Engine& e) { engine_ = &e; }

void WorldImpl::warn(const std::string& line) {
  if (engine_) engine_->log().warn("physics: " + line);
}

// ---------------------------------------------------------------------------------------------
// Registration

void WorldImpl::addBody(Rigidbody2D& rb) {
  noteEngine(rb.engine());
  auto rec = std::make_unique<BodyRecord>();
  rec->component = &rb;
  rec->object = &rb.object();
  rec->seq = ++nextSeq_;
  rb.record_ = rec.get();
  attach(*rec->object, rec.get(), nullptr);
  rec->watch = bodyWatch_.size();
  bodyWatch_.push_back(watchOf(*rec));
  bodies_.push_back(std::move(rec));
  ownersDirty_ = true;
  structureChanged_ = true;
}

void WorldImpl::removeBody(Rigidbody2D& rb) {
  BodyRecord* rec = rb.record_;
  if (!rec) return;
  if (rec->body) {
    // Kept for when the body joins again.
    rb.pendingVelocity_ = fromB2(rec->body->GetLinearVelocity());
    rb.pendingAngularVelocity_ = rec->body->GetAngularVelocity() * (180.0f / b2_pi);
    for (ColliderRecord* c : rec->colliders) {
      destroyFixtures(*c);
      c->owner = nullptr;
      c->placed = false;
    }
    world->DestroyBody(rec->body);
    rec->body = nullptr;
    if (rec->type == BodyType::Kinematic) --kinematicBodies_;
  } else {
    for (ColliderRecord* c : rec->colliders) c->owner = nullptr;
  }
  rec->colliders.clear();
  detach(*rec->object, rec);
  bodyWatch_[rec->watch].record = nullptr;
  rec->dead = true;
  ++deadRecords_;
  rec->component = nullptr;
  rb.record_ = nullptr;
  ownersDirty_ = true;
  structureChanged_ = true;
}

void WorldImpl::forgetBody(Rigidbody2D& rb) {
  const bool wasUnloading = unloading_;
  unloading_ = true;
  removeBody(rb);
  unloading_ = wasUnloading;
}

void WorldImpl::addCollider(Collider2D& c) {
  noteEngine(c.engine());
  auto rec = std::make_unique<ColliderRecord>();
  rec->component = &c;
  rec->object = &c.object();
  rec->order = c.creationIndex();
  rec->seq = ++nextSeq_;
  c.record_ = rec.get();
  attach(*rec->object, nullptr, rec.get());
  rec->watch = colliderWatch_.size();
  colliderWatch_.push_back(watchOf(*rec));
  colliders_.push_back(std::move(rec));
  ownersDirty_ = true;
  structureChanged_ = true;
}

void WorldImpl::removeCollider(Collider2D& c) {
  ColliderRecord* rec = c.record_;
  if (!rec) return;
  rec->removing = true;  // the contact callbacks below must not count this collider any more
  destroyFixtures(*rec);
  if (rec->staticBody) {
    world->DestroyBody(rec->staticBody);
    rec->staticBody = nullptr;
  }
  if (rec->owner) {
    auto& list = rec->owner->colliders;
    list.erase(std::remove(list.begin(), list.end(), rec), list.end());
    markMass(*rec->owner);
    rec->owner = nullptr;
  }
  detach(*rec->object, rec);
  colliderWatch_[rec->watch].record = nullptr;
  structureChanged_ = true;
  manualPrev_.erase(
      std::remove_if(manualPrev_.begin(), manualPrev_.end(),
                     [&](const PairKey& k) { return k.lo == rec->order || k.hi == rec->order; }),
      manualPrev_.end());
  // Leaving every zone: pairs whose enter went out get their exit now, while both objects
  // still exist; pairs not yet reported simply end.
  std::vector<Report> exits;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->second.lo != rec && it->second.hi != rec) {
      ++it;
      continue;
    }
    if (it->second.inside && !unloading_)
      exits.push_back({it->first, it->second.lo, it->second.hi, false, 0});
    it = pairs_.erase(it);
  }
  c.record_ = nullptr;
  // Out of the world before any handler runs: a handler's ray cast must not build it again.
  rec->dead = true;
  ++deadRecords_;
  for (const Report& r : exits) {
    trace(*r.lo, *r.hi, false);
    // In creation order like every report. The other side is told while it still takes part;
    // this collider's own object only when it stays on (a collider switched off by itself, not
    // its object going away).
    const bool ownToo = rec->object->activeInHierarchy() && !rec->object->destroyPending();
    for (ColliderRecord* side : {r.lo, r.hi}) {
      ColliderRecord* other = side == r.lo ? r.hi : r.lo;
      if (side == rec ? ownToo : (!side->removing && !side->dead)) deliver(*side, *other, false);
    }
  }
  rec->component = nullptr;
}

void WorldImpl::forgetCollider(Collider2D& c) {
  const bool wasUnloading = unloading_;
  unloading_ = true;
  removeCollider(c);
  unloading_ = wasUnloading;
}

void WorldImpl::unload() {
  unloading_ = true;
  pairs_.clear();
  dirty_.clear();
  manualPrev_.clear();
  rays.clear();
}

std::size_t WorldImpl::bodyCount() const {
  return static_cast<std::size_t>(
      std::count_if(bodies_.begin(), bodies_.end(), [](const auto& b) { return !b->dead; }));
}

std::size_t WorldImpl::colliderCount() const {
  return static_cast<std::size_t>(
      std::count_if(colliders_.begin(), colliders_.end(), [](const auto& c) { return !c->dead; }));
}

// ---------------------------------------------------------------------------------------------
// Bringing the simulation up to date

BodyRecord* WorldImpl::findOwner(const Object& object) const {
  // The bodies that joined are listed by object, so the walk up looks at no components.
  for (const Object* o = &object; o; o = o->parent()) {
    const auto it = attached_.find(o);
    if (it == attached_.end() || it->second.bodies.empty()) continue;
    if (it->second.bodies.size() == 1) return it->second.bodies.front();
    // More than one on the object: the first in component order, whatever order they joined in.
    for (const auto& comp : o->components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->record_) return rb->record_;
  }
  return nullptr;
}

void WorldImpl::setOwner(ColliderRecord& rec, BodyRecord* owner) {
  if (rec.owner == owner && (rec.body() || !rec.placed)) return;
  destroyFixtures(rec);
  if (rec.staticBody) {
    world->DestroyBody(rec.staticBody);
    rec.staticBody = nullptr;
  }
  if (rec.owner) {
    auto& list = rec.owner->colliders;
    list.erase(std::remove(list.begin(), list.end(), &rec), list.end());
    markMass(*rec.owner);
  }
  rec.owner = owner;
  rec.placed = false;
  if (owner) {
    auto& list = owner->colliders;
    list.insert(std::upper_bound(
                    list.begin(), list.end(), &rec,
                    [](const ColliderRecord* a, const ColliderRecord* b) { return a->order < b->order; }),
                &rec);
    markMass(*owner);
  }
}

void WorldImpl::resolveOwners() {
  for (auto& c : colliders_)
    if (!c->dead) setOwner(*c, findOwner(*c->object));
}

void WorldImpl::createBody(BodyRecord& rec) {
  const Transform& t = rec.object->transform();
  const Pose2D pose = poseOf(t);
  Vec2 at = pose.position;
  float angle = pose.angle;
  limits_.holdPose(at, angle, *rec.object);
  b2BodyDef def;
  def.type = toB2(rec.component->bodyType);
  def.position = toB2(at);
  def.angle = angle;
  def.linearVelocity = toB2(rec.component->pendingVelocity_);
  def.angularVelocity = rec.component->pendingAngularVelocity_ * (b2_pi / 180.0f);
  def.allowSleep = false;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rec);
  rec.body = world->CreateBody(&def);
  rec.type = rec.component->bodyType;
  if (rec.type == BodyType::Kinematic) ++kinematicBodies_;
  rec.previous = rec.current = pose;
  rec.mirrored = mirrors(t.rotation());
  rec.seenVersion = t.version();
  markMass(rec);
  rec.gravityScale = std::numeric_limits<float>::quiet_NaN();  // applied below
  applySettings(rec);
}

void WorldImpl::applySettings(BodyRecord& rec) {
  const Rigidbody2D& rb = *rec.component;
  if (rb.bodyType != rec.type) {
    rec.body->SetType(toB2(rb.bodyType));
    kinematicBodies_ += (rb.bodyType == BodyType::Kinematic) - (rec.type == BodyType::Kinematic);
    rec.type = rb.bodyType;
    markMass(rec);
  }
  float g = rb.gravityScale;
  if (!std::isfinite(g)) g = 1.0f;
  g = limits_.holdGravityScale(g, *rec.object);
  if (!(g == rec.gravityScale)) {
    rec.body->SetGravityScale(g);
    rec.gravityScale = g;
  }
  if (rb.freezeRotation != rec.freezeRotation) {
    rec.body->SetFixedRotation(rb.freezeRotation);
    rec.freezeRotation = rb.freezeRotation;
    markMass(rec);
  }
  if (rb.mass != rec.mass && !(std::isnan(rb.mass) && std::isnan(rec.mass))) markMass(rec);
}

WorldImpl::BodyWatch WorldImpl::watchOf(BodyRecord& rec) {
  const Rigidbody2D& rb = *rec.component;
  return {&rb, &rec, rb.bodyType, rb.gravityScale, rb.mass, rb.freezeRotation};
}

WorldImpl::ColliderWatch WorldImpl::watchOf(ColliderRecord& rec) {
  Collider2D& c = *rec.component;
  return {&c, &rec, c.offset, c.friction, c.bounciness, c.isTrigger};
}

void WorldImpl::markMass(BodyRecord& rec) {
  rec.massDirty = true;
  massDirty_.push_back(&rec);
}

void WorldImpl::attach(const Object& o, BodyRecord* body, ColliderRecord* collider) {
  Attached& a = attached_[&o];
  if (body) a.bodies.push_back(body);
  if (collider) a.colliders.push_back(collider);
}

void WorldImpl::detach(const Object& o, const void* record) {
  auto it = attached_.find(&o);
  if (it == attached_.end()) return;
  auto& bodies = it->second.bodies;
  auto& colliders = it->second.colliders;
  bodies.erase(std::remove(bodies.begin(), bodies.end(), record), bodies.end());
  colliders.erase(std::remove(colliders.begin(), colliders.end(), record), colliders.end());
  if (bodies.empty() && colliders.empty()) attached_.erase(it);
}

void WorldImpl::applyMass(BodyRecord& rec) {
  rec.massDirty = false;
  rec.mass = rec.component->mass;
  if (rec.type != BodyType::Dynamic) return;
  rec.body->ResetMassData();
  float mass = rec.mass;
  if (!std::isfinite(mass) || mass <= 0.0f) {
    if (!rec.warnedMass)
      warn("Rigidbody2D on " + describe(*rec.object) + ": mass must be above 0, not " + std::to_string(mass) +
           "; using 1");
    rec.warnedMass = true;
    mass = 1.0f;
  }
  mass = limits_.holdMass(mass, *rec.object);
  b2MassData md;
  rec.body->GetMassData(&md);
  if (md.mass > 0.0f) {
    const float scale = mass / md.mass;
    md.mass = mass;
    md.I *= scale;
    rec.body->SetMassData(&md);
  }
}

bool WorldImpl::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  // The simulation's own filter has 16 bits; the layer table has 32, so it decides here. Each
  // fixture carries its layer index in its filter's category field (see buildFixtures).
  return config.collides(a->GetFilterData().categoryBits, b->GetFilterData().categoryBits);
}

void WorldImpl::loaded() { unloading_ = false; }

bool WorldImpl::shapesFrom(const ColliderRecord& rec, const BodyRecord* owner, std::vector<BodyShape>& out,
                           std::string& problem) const {
  std::vector<ColliderOutline> outlines;
  rec.component->outline(outlines, problem);
  if (!problem.empty()) return false;
  const Transform& t = rec.object->transform();
  const Pose2D frame = owner ? poseOf(owner->object->transform()) : poseOf(t);
  const bool flipped = [&] {
    // Mirrored space (a flip, a negative scale) reverses the winding of every outline.
    const Vec3 o = t.transformPoint({0, 0, 0});
    const Vec3 x = t.transformPoint({1, 0, 0}) - o;
    const Vec3 y = t.transformPoint({0, 1, 0}) - o;
    return x.x * y.y - x.y * y.x < 0.0f;
  }();
  for (const ColliderOutline& ol : outlines) {
    std::vector<Vec2> pts;
    pts.reserve(ol.points.size());
    for (Vec2 p : ol.points) pts.push_back(toLocal(frame, t.transformPoint({p.x, p.y, 0}).xy()));
    if (ol.chain) {
      if (flipped) std::reverse(pts.begin(), pts.end());
      if (!validChain(pts, problem)) return false;
      out.push_back({std::move(pts), true});
    } else {
      std::vector<std::vector<Vec2>> pieces;
      if (!convexPieces(std::move(pts), pieces, problem)) return false;
      for (auto& piece : pieces) out.push_back({std::move(piece), false});
    }
  }
  return true;
}

void WorldImpl::destroyFixtures(ColliderRecord& rec) {
  b2Body* b = rec.body();
  if (b)
    for (b2Fixture* f : rec.fixtures) b->DestroyFixture(f);
  rec.fixtures.clear();
  rec.shapes.clear();
}

void WorldImpl::buildFixtures(ColliderRecord& rec) {
  b2Body* b = rec.body();
  rec.layer = layerOf(*rec.object);  // before the fixtures exist, for the filter
  const Collider2D& c = *rec.component;
  b2FixtureDef def;
  def.density = 1.0f;
  def.friction = std::isfinite(c.friction) ? std::max(0.0f, c.friction) : 0.0f;
  def.restitution = std::isfinite(c.bounciness) ? std::clamp(c.bounciness, 0.0f, 1.0f) : 0.0f;
  def.isSensor = c.isTrigger;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rec);
  def.filter.categoryBits = static_cast<std::uint16_t>(rec.layer);  // read by ShouldCollide
  const std::string_view kind = c.typeName().empty() ? std::string_view("collider") : c.typeName();
  for (const BodyShape& s : rec.shapes) {
    if (s.chain ? !limits_.acceptsChain(s.points, kind, *rec.object)
                : !limits_.acceptsPolygon(s.points, rec.owner != nullptr, kind, *rec.object))
      continue;
    std::vector<b2Vec2>& v = corners_;
    v.clear();
    for (Vec2 p : s.points) v.push_back(toB2(p));
    if (s.chain) {
      b2ChainShape chain;
      chain.CreateLoop(v.data(), static_cast<int32>(v.size()));
      def.shape = &chain;
      rec.fixtures.push_back(b->CreateFixture(&def));
    } else {
      b2PolygonShape poly;
      poly.Set(v.data(), static_cast<int32>(v.size()));
      def.shape = &poly;
      rec.fixtures.push_back(b->CreateFixture(&def));
    }
  }
  rec.trigger = c.isTrigger;
  rec.friction = c.friction;
  rec.bounciness = c.bounciness;
  ++shapeBuilds_;
  if (rec.owner) markMass(*rec.owner);
}

bool WorldImpl::placeOnBodyChanged(const ColliderRecord& rec) const {
  // On a child of its body's object the collider's place on the body may have changed with
  // any move. Otherwise its shapes, in the frame of its own object's planar pose, change only
  // with that object's world rotation (out of the plane, a flip) and scale.
  if (rec.owner && rec.owner->object != rec.object) return true;
  const Transform& t = rec.object->transform();
  return !sameBits(t.rotation(), rec.shapeRotation) || !sameBits(t.lossyScale(), rec.shapeScale);
}

void WorldImpl::syncCollider(ColliderRecord& rec, bool fieldsChanged) {
  Collider2D& c = *rec.component;
  const Transform& t = rec.object->transform();
  const std::uint64_t v = t.version();
  const std::uint64_t ov = rec.owner ? rec.owner->object->transform().version() : 0;
  const bool moved = !rec.placed || v != rec.seenVersion || ov != rec.ownerSeenVersion;
  if (moved && rec.placed) {
    // A move may also be a move to another parent, and so to another body.
    BodyRecord* owner = findOwner(*rec.object);
    if (owner != rec.owner) {
      setOwner(rec, owner);
      if (owner) syncBody(*owner);
    }
  }
  if (!rec.body()) {
    Pose2D pose = poseOf(t);
    limits_.holdPose(pose.position, pose.angle, *rec.object);
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = toB2(pose.position);
    def.angle = pose.angle;
    rec.staticBody = world->CreateBody(&def);
  } else if (!rec.owner && moved) {
    Pose2D pose = poseOf(t);
    limits_.holdPose(pose.position, pose.angle, *rec.object);
    const b2Transform& xf = rec.staticBody->GetTransform();
    if (fromB2(xf.p) != pose.position || rec.staticBody->GetAngle() != pose.angle)
      rec.staticBody->SetTransform(toB2(pose.position), pose.angle);
  }
  const bool rebuildAnyway = !rec.placed || c.isTrigger != rec.trigger;
  if (fieldsChanged || rebuildAnyway || c.offset != rec.offset || (moved && placeOnBodyChanged(rec))) {
    std::vector<BodyShape> shapes;
    std::string problem;
    const bool ok = shapesFrom(rec, rec.owner, shapes, problem);
    rec.shapeRotation = t.rotation();
    rec.shapeScale = t.lossyScale();
    if (!ok) {
      shapes.clear();
      if (problem != rec.problem) {
        const std::string kind = c.typeName().empty() ? std::string("collider") : c.typeName();
        warn(kind + " on " + describe(*rec.object) + ": " + problem + "; it takes no part until fixed");
      }
    }
    rec.problem = ok ? std::string() : problem;
    if (ok && fieldsChanged) {
      std::string w = c.warning();
      if (!w.empty() && w != rec.warning) {
        const std::string kind = c.typeName().empty() ? std::string("collider") : c.typeName();
        warn(kind + " on " + describe(*rec.object) + ": " + w);
      }
      rec.warning = std::move(w);
    }
    rec.offset = c.offset;
    if (rebuildAnyway || !sameShapes(shapes, rec.shapes)) {
      destroyFixtures(rec);
      rec.shapes = std::move(shapes);
      buildFixtures(rec);
    }
    rec.placed = true;
  }
  if (c.friction != rec.friction || c.bounciness != rec.bounciness) {
    for (b2Fixture* f : rec.fixtures) {
      f->SetFriction(std::isfinite(c.friction) ? std::max(0.0f, c.friction) : 0.0f);
      f->SetRestitution(std::isfinite(c.bounciness) ? std::clamp(c.bounciness, 0.0f, 1.0f) : 0.0f);
    }
    rec.friction = c.friction;
    rec.bounciness = c.bounciness;
  }
  if (layerOf(*rec.object) != rec.layer) {
    rec.layer = layerOf(*rec.object);
    b2Filter f;
    f.categoryBits = static_cast<std::uint16_t>(rec.layer);
    for (b2Fixture* fx : rec.fixtures) fx->SetFilterData(f);
  }
  rec.seenVersion = v;
  rec.ownerSeenVersion = !rec.owner                        ? 0
                         : rec.owner->object == rec.object ? v
                                                           : rec.owner->object->transform().version();
}

void WorldImpl::syncBody(BodyRecord& b) {
  if (b.syncedAt == syncStamp_) return;
  b.syncedAt = syncStamp_;
  if (!b.body) {
    createBody(b);
    return;
  }
  applySettings(b);
  const Transform& t = b.object->transform();
  const std::uint64_t v = t.version();
  if (v == b.seenVersion) return;
  // Moved by the game: the body goes there, keeping its velocity, and is drawn there.
  const Pose2D pose = poseOf(t);
  Pose2D held = pose;
  limits_.holdPose(held.position, held.angle, *b.object);
  if (held.position != fromB2(b.body->GetPosition()) || held.angle != b.body->GetAngle())
    b.body->SetTransform(toB2(held.position), held.angle);
  b.previous = b.current = pose;
  b.mirrored = mirrors(t.rotation());
  b.seenVersion = v;
}

void WorldImpl::sync(bool compact) {
  if (compact && deadRecords_ > 0) {
    deadRecords_ = 0;
    std::erase_if(bodyWatch_, [](const BodyWatch& w) { return !w.record; });
    for (std::size_t i = 0; i < bodyWatch_.size(); ++i) bodyWatch_[i].record->watch = i;
    std::erase_if(colliderWatch_, [](const ColliderWatch& w) { return !w.record; });
    for (std::size_t i = 0; i < colliderWatch_.size(); ++i) colliderWatch_[i].record->watch = i;
    massDirty_.erase(
        std::remove_if(massDirty_.begin(), massDirty_.end(), [](const BodyRecord* b) { return b->dead; }),
        massDirty_.end());
    bodies_.erase(std::remove_if(bodies_.begin(), bodies_.end(), [](const auto& b) { return b->dead; }),
                  bodies_.end());
    colliders_.erase(
        std::remove_if(colliders_.begin(), colliders_.end(), [](const auto& c) { return c->dead; }),
        colliders_.end());
  }
  if (structureChanged_ || ownersDirty_)
    syncAll();
  else
    syncChanged();
  if (massDirty_.empty()) return;
  // In the order of the list of bodies, as a pass over everything would meet them.
  std::sort(massDirty_.begin(), massDirty_.end(),
            [](const BodyRecord* a, const BodyRecord* b) { return a->seq < b->seq; });
  for (BodyRecord* b : massDirty_)
    if (!b->dead && b->massDirty) applyMass(*b);
  massDirty_.clear();
}

void WorldImpl::syncAll() {
  // This pass looks at every transform itself.
  if (engine_) (void)engine_->scene().takeChanged();
  structureChanged_ = false;
  if (ownersDirty_) {
    ownersDirty_ = false;
    resolveOwners();
  }
  // A body is brought up to date just before its first collider, while its object is still
  // in cache from that; bodies without colliders follow.
  ++syncStamp_;
  for (auto& c : colliders_) {
    if (c->dead) continue;
    if (c->owner) syncBody(*c->owner);
    syncCollider(*c, c->component->shapeFieldsChanged());
  }
  for (auto& b : bodies_)
    if (!b->dead) syncBody(*b);
  // What the simulation now has is what the next passes compare with.
  for (BodyWatch& w : bodyWatch_)
    if (w.record) w = watchOf(*w.record);
  for (ColliderWatch& w : colliderWatch_)
    if (w.record) w = watchOf(*w.record);
}

void WorldImpl::syncChanged() {
  // Everything has joined and has its owner: only what changed needs a visit, in the order the
  // pass over everything would make (that order decides how the simulation meets the changes).
  // The components' fields are plain members the game may set at any time, so they are compared
  // here, which is cheap; moves and layers come from the scene's list of changed objects.
  const std::uint64_t pass = ++syncStamp_;
  work_.clear();
  for (BodyWatch& w : bodyWatch_) {
    if (!w.record) continue;
    const Rigidbody2D& rb = *w.component;
    if (rb.bodyType == w.type && sameBits(rb.gravityScale, w.gravityScale) && sameBits(rb.mass, w.mass) &&
        rb.freezeRotation == w.freezeRotation)
      continue;
    BodyRecord& b = *w.record;
    w = watchOf(b);
    b.listedAt = pass;
    work_.push_back({bodyKey(b), &b, nullptr, false});
  }
  for (ColliderWatch& w : colliderWatch_) {
    if (!w.record) continue;
    Collider2D& comp = *w.component;
    const bool shape = comp.shapeFieldsChanged();
    if (!shape && comp.isTrigger == w.trigger && sameBits(comp.offset, w.offset) &&
        sameBits(comp.friction, w.friction) && sameBits(comp.bounciness, w.bounciness))
      continue;
    ColliderRecord& c = *w.record;
    w = watchOf(c);
    c.listedAt = pass;
    work_.push_back({c.seq * 2 + 1, nullptr, &c, shape});
  }
  listChangedRecords(pass);
  std::sort(work_.begin(), work_.end(), [](const Work& a, const Work& b) { return a.key < b.key; });
  for (const Work& w : work_) {
    if (w.collider) {
      ColliderRecord& c = *w.collider;
      if (c.dead) continue;
      if (c.owner) syncBody(*c.owner);
      syncCollider(c, w.fieldsChanged);
    } else if (!w.body->dead) {
      syncBody(*w.body);
    }
  }
}

void WorldImpl::listChangedRecords(std::uint64_t pass) {
  if (!engine_) return;
  // A move carries the object's children along: their records are listed too.
  for (const Object* changed : engine_->scene().takeChanged()) {
    walk_.assign(1, changed);
    while (!walk_.empty()) {
      const Object* o = walk_.back();
      walk_.pop_back();
      walk_.insert(walk_.end(), o->children().begin(), o->children().end());
      auto it = attached_.find(o);
      if (it == attached_.end()) continue;
      for (BodyRecord* b : it->second.bodies)
        if (b->listedAt != pass) {
          b->listedAt = pass;
          work_.push_back({bodyKey(*b), b, nullptr, false});
        }
      for (ColliderRecord* c : it->second.colliders)
        if (c->listedAt != pass) {
          c->listedAt = pass;
          work_.push_back({c->seq * 2 + 1, nullptr, c, false});
        }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The step

void WorldImpl::step(float dt) {
  sync(true);
  stepping_ = true;
  world->Step(dt, kVelocityIterations, kPositionIterations);
  stepping_ = false;
  writeBack();
  findKinematicOverlaps();
  processPairs();
}

void WorldImpl::writeBack() {
  // The bodies' own moves are no news to the sync; what hangs below a body (a nested body, a
  // collider of another) moved with it, though, and is listed through its parent.
  Scene* scene = engine_ ? &engine_->scene() : nullptr;
  if (scene) scene->setListingChanges(false);
  for (auto& bp : bodies_) {
    BodyRecord& b = *bp;
    if (b.dead || !b.body || b.type == BodyType::Static) continue;
    b.previous = b.current;
    const Pose2D now{fromB2(b.body->GetPosition()), b.body->GetAngle()};
    if (now == b.current) continue;
    Transform& t = b.object->transform();
    const bool moved = now.position != b.current.position;
    const bool turned = now.angle != b.current.angle;
    const b2Rot& q = b.body->GetTransform().q;
    if (moved && turned) {
      t.setPositionAndRotation({now.position.x, now.position.y, t.position().z},
                               planarRotation(q.c, q.s, b.mirrored));
    } else if (moved) {
      t.setPosition({now.position.x, now.position.y, t.position().z});
    } else {
      t.setRotation(planarRotation(q.c, q.s, b.mirrored));
    }
    b.current = now;
    // The body's own writes are no move by the game.
    b.seenVersion = t.version();
    for (ColliderRecord* c : b.colliders) {
      c->seenVersion = c->object == b.object ? b.seenVersion : c->object->transform().version();
      c->ownerSeenVersion = b.seenVersion;
    }
    if (scene && !b.object->children().empty()) scene->listChanged(*b.object);
  }
  if (scene) scene->setListingChanges(true);
}

namespace {

// Collects the fixtures whose boxes a query box overlaps, once each.
class Gather : public b2QueryCallback {
 public:
  std::vector<b2Fixture*> found;
  bool ReportFixture(b2Fixture* f) override {
    if (std::find(found.begin(), found.end(), f) == found.end()) found.push_back(f);
    return true;
  }
};

bool overlaps(b2Fixture* a, b2Fixture* b) {
  const b2Transform& xa = a->GetBody()->GetTransform();
  const b2Transform& xb = b->GetBody()->GetTransform();
  for (int32 i = 0; i < a->GetShape()->GetChildCount(); ++i)
    for (int32 j = 0; j < b->GetShape()->GetChildCount(); ++j)
      if (b2TestOverlap(a->GetShape(), i, b->GetShape(), j, xa, xb)) return true;
  return false;
}

}  // namespace

void WorldImpl::findKinematicOverlaps() {
  // The simulation makes no contacts unless a dynamic body takes part; a moving kinematic body
  // against static or kinematic colliders is checked here, against the current poses.
  if (kinematicBodies_ == 0 && manualPrev_.empty()) return;  // nothing found, nothing ended
  struct Found {
    PairKey key;
    ColliderRecord* lo;
    ColliderRecord* hi;
  };
  std::vector<Found> now;
  Gather gather;
  for (auto& bp : bodies_) {
    BodyRecord& b = *bp;
    if (b.dead || !b.body || b.type != BodyType::Kinematic) continue;
    for (ColliderRecord* c : b.colliders) {
      for (b2Fixture* f : c->fixtures) {
        gather.found.clear();
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) world->QueryAABB(&gather, f->GetAABB(i));
        for (b2Fixture* g : gather.found) {
          ColliderRecord* o = recordOf(g);
          if (!o || o == c || o->removing || o->dead || g->GetBody() == f->GetBody()) continue;
          const BodyType ot = o->bodyType();
          if (ot == BodyType::Dynamic) continue;  // the simulation reports those
          if (!f->IsSensor() && !g->IsSensor()) continue;
          if (!config.collides(c->layer, o->layer)) continue;
          if (overlaps(f, g))
            now.push_back({keyOf(*c, *o), c->order < o->order ? c : o, c->order < o->order ? o : c});
        }
      }
    }
  }
  std::sort(now.begin(), now.end(), [](const Found& a, const Found& b) { return a.key < b.key; });
  now.erase(
      std::unique(now.begin(), now.end(), [](const Found& a, const Found& b) { return a.key == b.key; }),
      now.end());
  // Started and ended overlaps, by merging with the last step's.
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < now.size() || j < manualPrev_.size()) {
    if (j == manualPrev_.size() || (i < now.size() && now[i].key < manualPrev_[j])) {
      const Found& f = now[i++];
      auto it = pairs_.find(f.key);
      if (it == pairs_.end()) it = pairs_.emplace(f.key, PairState{f.lo, f.hi}).first;
      it->second.manual = true;
      dirty_.push_back(f.key);
    } else if (i == now.size() || manualPrev_[j] < now[i].key) {
      const PairKey& k = manualPrev_[j++];
      if (auto it = pairs_.find(k); it != pairs_.end()) {
        it->second.manual = false;
        dirty_.push_back(k);
      }
    } else {
      ++i;
      ++j;
    }
  }
  manualPrev_.clear();
  for (const Found& f : now) manualPrev_.push_back(f.key);
}

PairKey WorldImpl::keyOf(const ColliderRecord& a, const ColliderRecord& b) {
  return a.order < b.order ? PairKey{a.order, b.order} : PairKey{b.order, a.order};
}

void WorldImpl::touch(ColliderRecord* a, ColliderRecord* b, int delta) {
  if (!a || !b || a == b || a->removing || b->removing || a->dead || b->dead || unloading_) return;
  const PairKey k = keyOf(*a, *b);
  auto it = pairs_.find(k);
  if (it == pairs_.end()) {
    if (delta < 0) return;
    it = pairs_.emplace(k, a->order < b->order ? PairState{a, b} : PairState{b, a}).first;
  }
  PairState& p = it->second;
  const bool before = p.touching > 0;
  p.touching = std::max(0, p.touching + delta);
  if (before != (p.touching > 0)) dirty_.push_back(k);
}

void WorldImpl::BeginContact(b2Contact* contact) {
  b2Fixture* a = contact->GetFixtureA();
  b2Fixture* b = contact->GetFixtureB();
  if (!a->IsSensor() && !b->IsSensor()) return;
  touch(recordOf(a), recordOf(b), +1);
}

void WorldImpl::EndContact(b2Contact* contact) {
  b2Fixture* a = contact->GetFixtureA();
  b2Fixture* b = contact->GetFixtureB();
  if (!a->IsSensor() && !b->IsSensor()) return;
  touch(recordOf(a), recordOf(b), -1);
}

void WorldImpl::processPairs() {
  if (dirty_.empty()) return;
  std::vector<PairKey> keys = std::move(dirty_);
  dirty_.clear();
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  std::vector<Report> reports;
  for (const PairKey& k : keys) {
    auto it = pairs_.find(k);
    if (it == pairs_.end()) continue;
    PairState& p = it->second;
    const bool now = p.touching > 0 || p.manual;
    if (now && !p.inside) {
      p.inside = true;
      p.serial = ++serial_;
      reports.push_back({k, p.lo, p.hi, true, p.serial});
    } else if (!now) {
      if (p.inside) reports.push_back({k, p.lo, p.hi, false, 0});
      pairs_.erase(it);
    }
  }
  deliverReports(reports);
}

void WorldImpl::deliverReports(std::vector<Report>& reports) {
  for (const Report& r : reports) {
    if (r.enter) {
      // A handler before this one may have ended the pair (switched a side off); its exit has
      // gone out then, and the enter must not follow it.
      auto still = [&] {
        auto it = pairs_.find(r.key);
        return it != pairs_.end() && it->second.inside && it->second.serial == r.serial;
      };
      if (!still()) continue;
      trace(*r.lo, *r.hi, true);
      deliver(*r.lo, *r.hi, true);
      if (still()) deliver(*r.hi, *r.lo, true);
    } else {
      trace(*r.lo, *r.hi, false);
      if (!r.lo->removing && !r.lo->dead) deliver(*r.lo, *r.hi, false);
      if (!r.hi->removing && !r.hi->dead) deliver(*r.hi, *r.lo, false);
    }
  }
}

void WorldImpl::deliver(ColliderRecord& to, ColliderRecord& other, bool enter) {
  Object& o = *to.object;
  Collider2D* otherCollider = other.component;
  if (!o.activeInHierarchy() || !otherCollider) return;
  // A copy: a handler may add components (or switch the object off, which the check sees).
  const auto comps = o.components();
  for (const auto& comp : comps) {
    if (!comp->isActiveAndEnabled()) continue;
    if (enter)
      comp->onTriggerEnter(*otherCollider);
    else
      comp->onTriggerExit(*otherCollider);
  }
}

void WorldImpl::trace(const ColliderRecord& lo, const ColliderRecord& hi, bool enter) {
  if (!engine_) return;
  // The zone is the trigger side (the earlier collider when both are triggers).
  const bool loZone = lo.trigger || !hi.trigger;
  const ColliderRecord& zone = loZone ? lo : hi;
  const ColliderRecord& other = loZone ? hi : lo;
  if (auto e = engine_->trace().event("trigger"))
    e.str("zone", zone.object->name()).str("other", other.object->name()).boolean("on", enter);
}

// ---------------------------------------------------------------------------------------------
// Queries

std::optional<RaycastHit2D> WorldImpl::raycast(Vec2 origin, Vec2 direction, float length, LayerMask mask) {
  // Far beyond any stage; longer rays would only lose precision in the simulation's tree.
  constexpr float kMaxRayLength = 1e5f;
  length = std::min(length, kMaxRayLength);
  const Vec2 dir = direction.normalized();
  const bool usable = std::isfinite(origin.x) && std::isfinite(origin.y) && std::isfinite(length) &&
                      length > 0.0f && dir.sqrMagnitude() > 0.0f;
  DebugRay ray{origin, usable ? origin + dir * length : origin, false, {}};
  if (!usable) {
    if (rays.size() < kMaxRecordedRays) rays.push_back(ray);
    return std::nullopt;
  }
  if (!stepping_) sync(false);

  struct Nearest : b2RayCastCallback {
    LayerMask mask;
    ColliderRecord* best = nullptr;
    b2Vec2 point{0, 0};
    b2Vec2 normal{0, 0};
    float fraction = 2.0f;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
      ColliderRecord* rec = recordOf(f);
      if (f->IsSensor() || !rec || rec->removing || rec->dead || !mask.contains(rec->object->layer()))
        return -1.0f;
      // Equal distances go to the earlier collider, so the answer never depends on tree order.
      if (frac < fraction || (frac == fraction && best && rec->order < best->order)) {
        best = rec;
        point = p;
        normal = n;
        fraction = frac;
      }
      return frac;
    }
  } cb;
  cb.mask = mask;
  if (!limits_.acceptsRay(origin, ray.end)) {
    if (rays.size() < kMaxRecordedRays) rays.push_back(ray);
    return std::nullopt;
  }
  world->RayCast(&cb, toB2(origin), toB2(ray.end));
  if (!cb.best) {
    if (rays.size() < kMaxRecordedRays) rays.push_back(ray);
    return std::nullopt;
  }
  RaycastHit2D hit;
  hit.collider = cb.best->component;
  hit.point = fromB2(cb.point);
  hit.normal = fromB2(cb.normal);
  hit.distance = cb.fraction * length;
  ray.hit = true;
  ray.point = hit.point;
  if (rays.size() < kMaxRecordedRays) rays.push_back(ray);
  return hit;
}

void WorldImpl::forEachDebugShape(const std::function<void(const DebugShape&)>& visit) {
  if (!stepping_) sync(false);
  std::vector<const ColliderRecord*> order;
  for (const auto& c : colliders_)
    if (!c->dead) order.push_back(c.get());
  std::sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->order < b->order; });
  std::vector<Vec2> pts;
  for (const ColliderRecord* c : order) {
    const b2Body* b = c->body();
    if (!b) continue;
    const b2Transform& xf = b->GetTransform();
    for (const BodyShape& s : c->shapes) {
      pts.clear();
      for (Vec2 p : s.points) pts.push_back(fromB2(b2Mul(xf, toB2(p))));
      DebugShape shape;
      shape.collider = c->component;
      shape.object = c->object;
      shape.points = pts;
      shape.closed = true;
      shape.trigger = c->trigger;
      shape.bodyType = c->bodyType();
      visit(shape);
    }
  }
}

DrawPose WorldImpl::drawPose(const Object& object, double alpha) const {
  const Transform& t = object.transform();
  DrawPose pose{t.position(), t.rotation()};
  BodyRecord* rec = findOwner(object);
  if (!rec || !rec->body || rec->type == BodyType::Static) return pose;
  // Moved by the game since the last step: drawn where it now is.
  if (rec->object->transform().version() != rec->seenVersion) return pose;
  const float a = static_cast<float>(std::clamp(alpha, 0.0, 1.0));
  const Pose2D& p0 = rec->previous;
  const Pose2D& p1 = rec->current;
  const Vec2 at = p0.position + (p1.position - p0.position) * a;
  const float turn = (p1.angle - p0.angle) * a - (p1.angle - p0.angle);  // from current back
  const Pose2D back{at, turn};
  const Vec2 rel = pose.position.xy() - p1.position;
  const Vec2 moved = toWorld(back, rel);
  pose.position = {moved.x, moved.y, pose.position.z};
  if (turn != 0.0f)
    pose.rotation = (Quat::angleAxis(turn * (180.0f / b2_pi), {0, 0, 1}) * pose.rotation).normalized();
  return pose;
}

}  // namespace engine::detail
