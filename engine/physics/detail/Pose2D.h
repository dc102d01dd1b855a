#pragma once
// A body's pose in the plane, and how it relates to an object's 3D transform. A 3D rotation
// seen in the plane is a turn about z, possibly mirrored (the Kid's 180 degrees about y).

#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace engine::detail {

struct Pose2D {
  Vec2 position;       // world units
  float angle = 0.0f;  // radians, counter-clockwise
  bool operator==(const Pose2D&) const = default;
};

/// The planar turn of a 3D rotation, in radians (read from where it takes the y axis, so that a
/// mirror about y leaves it alone).
float planarAngle(const Quat& q);
/// True when the rotation, seen in the plane, mirrors (turns the x axis over).
bool mirrors(const Quat& q);
/// The rotation a body writes back: a turn about z, given by its cosine and sine, after an
/// optional mirror about y.
Quat planarRotation(float cosine, float sine, bool mirrored);
/// The world pose of a transform in the plane.
Pose2D poseOf(const Transform& t);

/// A world point in the pose's frame, and back.
Vec2 toLocal(const Pose2D& pose, Vec2 world);
Vec2 toWorld(const Pose2D& pose, Vec2 local);

}  // namespace engine::detail
