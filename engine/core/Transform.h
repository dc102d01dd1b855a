#pragma once
// Position, rotation and scale of an object, relative to its parent. World values are derived
// on demand from the parent chain; setting one stores the matching local value. A set that
// stores the value already held (bit for bit) is no change: the version stays, and a body
// drawn between its physics steps goes on being drawn so.

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Object;

class Transform {
 public:
  explicit Transform(Object& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  /// Position relative to the parent (world units); the world position for a root object.
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p);
  /// Position in the world (world units).
  Vec3 position() const;
  void setPosition(Vec3 p);

  /// Rotation relative to the parent.
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q);
  /// Local rotation from Euler degrees (z, then x, then y).
  void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::fromEuler(degrees)); }
  Vec3 localEulerAngles() const { return localRotation_.euler(); }
  /// Rotation in the world.
  Quat rotation() const;
  void setRotation(Quat q);
  /// Both in the world at once, as one change (a physics body's pose, every step).
  void setPositionAndRotation(Vec3 p, Quat q);
  /// Turns the object by Euler degrees about its own axes.
  void rotate(Vec3 degrees);

  /// Scale relative to the parent.
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s);
  /// Product of the scales up the parent chain (ignores rotation of the axes).
  Vec3 lossyScale() const;

  /// The object's own x axis in world space; (-1, 0, 0) for a Kid turned 180 degrees about y.
  Vec3 right() const { return rotation().rotate({1, 0, 0}); }
  /// The object's own y axis in world space.
  Vec3 up() const { return rotation().rotate({0, 1, 0}); }

  /// A point given in this object's space, in world space.
  Vec3 transformPoint(Vec3 local) const;
  /// A world point in this object's space.
  Vec3 inverseTransformPoint(Vec3 world) const;

  /// Changes with every change of this transform or of any parent's (a move to another parent
  /// included) and never returns to an earlier value: consumers (physics bodies, the drawing)
  /// compare it with the value they last saw to know whether to pick the pose up.
  std::uint64_t version() const;

 private:
  friend class Object;  // a move to another parent is a change of its own

  void touched();

  Object& owner_;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_{1, 1, 1};
  std::uint64_t ownVersion_ = 0;
};

}  // namespace engine
