#pragma once
// The base of every 2D collider. A collider belongs to the nearest Rigidbody2D on its object or
// above it (a compound body); without one it is static and moves only when its transform is
// set. A trigger collider (isTrigger) does not collide: it reports every collider that enters
// or leaves it, through onTriggerEnter/onTriggerExit of the components on both colliders'
// objects, after the physics step in which it happened.
//
// Switching the collider off (setEnabled(false)), switching its object off or destroying the
// object makes it leave every zone at once: the other side is told onTriggerExit (and so is
// the collider's own object when only the collider was switched off). The fields are read
// before every step, so changes take effect at the next step.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;
class Rigidbody2D;
namespace detail {
struct ColliderRecord;
class WorldImpl;
}  // namespace detail

/// One piece of a collider's outline, in its object's local space (world units before scale).
struct ColliderOutline {
  /// Corners in order. A polygon may be concave; the world splits it into convex pieces.
  std::vector<Vec2> points;
  /// False: a filled polygon. True: a closed chain of edges with the solid side on the left
  /// going round (counter-clockwise around solid ground), which is how tile ground is built.
  bool chain = false;
};

class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;

  /// True: a trigger zone that reports overlaps instead of colliding.
  bool isTrigger = false;
  /// Shift of the shape in the object's local space, in units.
  Vec2 offset;
  /// Friction coefficient, 0 for ice; two colliders use the square root of their product.
  float friction = 0.4f;
  /// Bounciness from 0 (none) to 1 (elastic); two colliders use the larger.
  float bounciness = 0.0f;

  /// The body this collider belongs to (on its object or a parent), or nullptr when static.
  Rigidbody2D* attachedRigidbody() const;
  /// Order in which colliders were made in this program run; reports are sorted by it.
  std::uint64_t creationIndex() const { return creationIndex_; }

  /// The outline in the object's local space, offset applied. Sets `problem` to a message and
  /// returns no outline when the fields describe no usable shape.
  virtual void outline(std::vector<ColliderOutline>& out, std::string& problem) const = 0;
  /// Something wrong in the fields that does not stop the collider (it is warned about once),
  /// or "".
  virtual std::string warning() const { return {}; }

 protected:
  void onEnable() final;
  void onDisable() final;
  /// True when a field that shapes the outline (other than offset) changed since the last call.
  /// The world calls it before every step; it must be cheap.
  virtual bool shapeFieldsChanged() = 0;

 private:
  friend class detail::WorldImpl;

  PhysicsWorld* world_ = nullptr;
  detail::ColliderRecord* record_ = nullptr;
  std::uint64_t creationIndex_ = 0;
};

}  // namespace engine
