#pragma once
// The physics world's insides: the Box2D world, one record per body and collider taking part,
// the trigger pairs and their reports. Private to engine/physics (.cpp files only).

#include <box2d/box2d.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/physics/PhysicsConfig.h"
#include "engine/physics/PhysicsDebug.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/Pose2D.h"

namespace engine {
class Collider2D;
class Engine;
class Object;
}  // namespace engine

namespace engine::detail {

struct ColliderRecord;

/// One piece of a collider in its body's frame.
struct BodyShape {
  std::vector<Vec2> points;
  bool chain = false;
};

struct BodyRecord {
  Rigidbody2D* component = nullptr;
  Object* object = nullptr;
  b2Body* body = nullptr;
  std::vector<ColliderRecord*> colliders;  // attached ones, creation order
  std::uint64_t seenVersion = 0;           // transform version the body last matched
  // Settings as last given to the simulation.
  BodyType type = BodyType::Dynamic;
  float gravityScale = 1.0f;
  float mass = 1.0f;
  bool freezeRotation = false;
  Pose2D previous, current;  // poses after the last two steps, for drawing
  bool mirrored = false;     // the object faces the other way (180 degrees about y)
  bool massDirty = true;
  bool dead = false;
  bool warnedMass = false;
  std::uint64_t syncedAt = 0;  // the sync pass that last brought it up to date
};

struct ColliderRecord {
  Collider2D* component = nullptr;
  Object* object = nullptr;
  std::uint64_t order = 0;       // the collider's creation index
  BodyRecord* owner = nullptr;   // nullptr: static, on its own body
  b2Body* staticBody = nullptr;  // that own body
  std::vector<b2Fixture*> fixtures;
  std::vector<BodyShape> shapes;  // as the fixtures were built
  std::uint64_t seenVersion = 0;
  std::uint64_t ownerSeenVersion = 0;
  // Fields as last given to the simulation.
  int layer = -1;
  bool trigger = false;
  float friction = -1.0f;
  float bounciness = -1.0f;
  Vec2 offset;
  bool placed = false;  // built at least once
  bool removing = false;
  bool dead = false;
  std::string problem;  // the last shape problem warned about
  std::string warning;  // the last lesser problem warned about

  b2Body* body() const { return owner ? owner->body : staticBody; }
  BodyType bodyType() const { return owner ? owner->type : BodyType::Static; }
};

struct PairKey {
  std::uint64_t lo = 0;
  std::uint64_t hi = 0;
  auto operator<=>(const PairKey&) const = default;
};

struct PairState {
  ColliderRecord* lo = nullptr;
  ColliderRecord* hi = nullptr;
  int touching = 0;     // overlapping fixture pairs the simulation reports
  bool manual = false;  // overlap found by the engine's own kinematic check this step
  bool inside = false;  // enter reported, exit not yet
  std::uint64_t serial = 0;
};

class WorldImpl : public b2ContactListener, public b2ContactFilter {
 public:
  explicit WorldImpl(PhysicsConfig config);
  ~WorldImpl() override;

  PhysicsConfig config;
  std::unique_ptr<b2World> world;

  void addBody(Rigidbody2D& rb);
  void removeBody(Rigidbody2D& rb);
  void addCollider(Collider2D& c);
  void removeCollider(Collider2D& c);
  /// Forgets a component that goes without having been switched off (no reports).
  void forgetBody(Rigidbody2D& rb);
  void forgetCollider(Collider2D& c);

  /// Brings the simulation up to date with components and transforms. `compact` also frees
  /// the records of removed components (only between steps, never while reports go out).
  void sync(bool compact);
  void step(float dt);

  std::optional<RaycastHit2D> raycast(Vec2 origin, Vec2 direction, float length, LayerMask mask);
  void forEachDebugShape(const std::function<void(const DebugShape&)>& visit);
  DrawPose drawPose(const Object& object, double alpha) const;

  void beginFrame() { rays.clear(); }
  void unload();
  void loaded() { unloading_ = false; }

  std::size_t bodyCount() const;
  std::size_t colliderCount() const;

  std::vector<DebugRay> rays;

  // b2ContactListener
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  // b2ContactFilter
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

 private:
  struct Report {
    PairKey key;
    ColliderRecord* lo;
    ColliderRecord* hi;
    bool enter;
    std::uint64_t serial;
  };

  void noteEngine(Engine& e);
  void warn(const std::string& line);
  void resolveOwners();
  BodyRecord* findOwner(const Object& object) const;
  void setOwner(ColliderRecord& rec, BodyRecord* owner);
  void createBody(BodyRecord& rec);
  void syncBody(BodyRecord& rec);
  void applySettings(BodyRecord& rec);
  void applyMass(BodyRecord& rec);
  void syncCollider(ColliderRecord& rec);
  bool computeShapes(const ColliderRecord& rec, std::vector<BodyShape>& out, std::string& problem) const;
  void buildFixtures(ColliderRecord& rec);
  void destroyFixtures(ColliderRecord& rec);
  void writeBack();
  void findKinematicOverlaps();
  void processPairs();
  void deliverReports(std::vector<Report>& reports);
  void deliver(ColliderRecord& to, ColliderRecord& other, bool enter);
  void trace(const ColliderRecord& lo, const ColliderRecord& hi, bool enter);
  void touch(ColliderRecord* a, ColliderRecord* b, int delta);
  static PairKey keyOf(const ColliderRecord& a, const ColliderRecord& b);

  Engine* engine_ = nullptr;
  PhysicsLimits limits_{[this](const std::string& line) { warn(line); }};
  std::vector<std::unique_ptr<BodyRecord>> bodies_;
  std::vector<std::unique_ptr<ColliderRecord>> colliders_;
  std::map<PairKey, PairState> pairs_;
  std::vector<PairKey> dirty_;
  std::vector<PairKey> manualPrev_;
  std::uint64_t serial_ = 0;
  std::uint64_t syncStamp_ = 0;
  bool ownersDirty_ = false;
  bool unloading_ = false;
  bool stepping_ = false;
};

}  // namespace engine::detail
