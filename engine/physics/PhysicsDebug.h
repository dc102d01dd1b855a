#pragma once
// What the debug overlay draws for physics (the renderer draws it; the world only lists it), and
// the interpolated pose the renderer draws moving bodies at.

#include <span>

#include "engine/core/Math.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

class Collider2D;
class Object;

/// One convex piece or chain of a collider, in world units.
struct DebugShape {
  /// The collider it belongs to, and that collider's object (for its name).
  const Collider2D* collider = nullptr;
  const Object* object = nullptr;
  /// Corners in order, world units; valid only during the visit.
  std::span<const Vec2> points;
  /// True for a closed outline (every piece here is closed; chains are loops).
  bool closed = true;
  /// True for a trigger zone, drawn differently from solid colliders.
  bool trigger = false;
  /// How the owning body moves (Static for colliders without a body).
  BodyType bodyType = BodyType::Static;
};

/// One ray cast this frame.
struct DebugRay {
  /// Start and end of the ray as cast, world units.
  Vec2 origin;
  Vec2 end;
  /// Whether it hit, and where.
  bool hit = false;
  Vec2 point;
};

/// Where to draw an object this frame.
struct DrawPose {
  /// World position, world units (z as the object has it).
  Vec3 position;
  /// World rotation.
  Quat rotation;
};

}  // namespace engine
