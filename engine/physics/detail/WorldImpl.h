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
#include <unordered_map>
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
  std::uint64_t seq = 0;       // place in the world's list of bodies (joining order)
  std::uint64_t listedAt = 0;  // the sync pass that last put it on its work list
  std::size_t watch = 0;       // its entry in the world's list of watched fields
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
  std::string problem;         // the last shape problem warned about
  std::string warning;         // the last lesser problem warned about
  std::uint64_t seq = 0;       // place in the world's list of colliders (joining order)
  std::uint64_t listedAt = 0;  // the sync pass that last put it on its work list
  std::size_t watch = 0;       // its entry in the world's list of watched fields
  // World rotation and scale of the object when the shapes were last worked out: a collider on
  // its body's own object (or on none) keeps its shapes through any move that leaves them.
  Quat shapeRotation;
  Vec3 shapeScale;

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
  /// The scene has loaded: works out the shapes of the colliders that joined, ahead of the
  /// first step, which only builds them into the simulation.
  void loaded();
  /// Brings the simulation up to date with the scene, as a step does before it simulates.
  void buildNow() { sync(true); }

  std::size_t bodyCount() const;
  std::size_t colliderCount() const;
  std::size_t shapeBuilds() const { return shapeBuilds_; }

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
  void syncCollider(ColliderRecord& rec, bool fieldsChanged);
  void syncAll();
  void syncChanged();
  void listChangedRecords(std::uint64_t pass);
  bool placeOnBodyChanged(const ColliderRecord& rec) const;
  void markMass(BodyRecord& rec);
  void attach(const Object& o, BodyRecord* body, ColliderRecord* collider);
  void detach(const Object& o, const void* record);
  bool shapesFrom(const ColliderRecord& rec, const BodyRecord* owner, std::vector<BodyShape>& out,
                  std::string& problem) const;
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

  // The records of one object, so that a moved object finds what it carries.
  struct Attached {
    std::vector<BodyRecord*> bodies;
    std::vector<ColliderRecord*> colliders;
  };
  // A component's fields as they were when last looked at, next to the component, in one
  // array: looking at every one of them before each step stays cheap. `record` is nullptr once
  // the component has left.
  struct BodyWatch {
    const Rigidbody2D* component;
    BodyRecord* record;
    BodyType type;
    float gravityScale;
    float mass;
    bool freezeRotation;
  };
  struct ColliderWatch {
    Collider2D* component;
    ColliderRecord* record;
    Vec2 offset;
    float friction;
    float bounciness;
    bool trigger;
  };
  static BodyWatch watchOf(BodyRecord& rec);
  static ColliderWatch watchOf(ColliderRecord& rec);

  // One entry of a sync pass's work, in the order a pass over everything would meet it.
  struct Work {
    std::uint64_t key;
    BodyRecord* body;
    ColliderRecord* collider;
    bool fieldsChanged;
  };

  Engine* engine_ = nullptr;
  PhysicsLimits limits_{[this](const std::string& line) { warn(line); }};
  std::vector<std::unique_ptr<BodyRecord>> bodies_;
  std::vector<std::unique_ptr<ColliderRecord>> colliders_;
  std::unordered_map<const Object*, Attached> attached_;
  std::vector<BodyWatch> bodyWatch_;
  std::vector<ColliderWatch> colliderWatch_;
  std::vector<BodyRecord*> massDirty_;  // bodies whose mass needs working out again
  std::vector<Work> work_;
  std::vector<const Object*> walk_;
  std::vector<b2Vec2> corners_;  // one shape's corners on their way into the simulation
  std::uint64_t nextSeq_ = 0;
  std::size_t deadRecords_ = 0;
  int kinematicBodies_ = 0;  // in the simulation
  std::size_t shapeBuilds_ = 0;
  // A body or collider joined or left since the last pass: the next one goes over everything.
  bool structureChanged_ = true;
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
