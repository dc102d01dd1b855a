#pragma once
// The result of a ray cast.

#include "engine/core/Math.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
  /// The collider hit. Valid for the rest of the frame (destruction waits for the frame's end).
  Collider2D* collider = nullptr;
  /// Where the ray met the collider's surface, in world units.
  Vec2 point;
  /// The surface's outward normal there, length 1.
  Vec2 normal;
  /// Distance from the ray's origin to the point, in units.
  float distance = 0.0f;
};

}  // namespace engine
