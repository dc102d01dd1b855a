#include "engine/physics/detail/Pose2D.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine::detail {

float planarAngle(const Quat& q) {
  const Vec3 ey = q.rotate({0, 1, 0});
  if (ey.x == 0.0f && ey.y == 0.0f) return 0.0f;  // y axis out of the plane: no planar turn
  return std::atan2(-ey.x, ey.y);
}

bool mirrors(const Quat& q) {
  const Vec3 ex = q.rotate({1, 0, 0});
  const Vec3 ey = q.rotate({0, 1, 0});
  return ex.x * ey.y - ex.y * ey.x < 0.0f;
}

Quat planarRotation(float c, float s, bool mirrored) {
  // Half-angle forms, each used where it is well conditioned; no trigonometry on the hot path.
  Quat turn;
  if (c >= 0.0f) {
    turn.w = std::sqrt(0.5f * (1.0f + c));
    turn.z = s / (2.0f * turn.w);
  } else {
    turn.z = std::copysign(std::sqrt(0.5f * (1.0f - c)), s);
    turn.w = s / (2.0f * turn.z);
  }
  if (!mirrored) return turn;
  // turn * (180 degrees about y) = (0, -z, w, 0) in (w, x, y, z).
  return Quat{0.0f, -turn.z, turn.w, 0.0f};
}

Pose2D poseOf(const Transform& t) { return {t.position().xy(), planarAngle(t.rotation())}; }

Vec2 toLocal(const Pose2D& pose, Vec2 world) {
  const float c = std::cos(pose.angle);
  const float s = std::sin(pose.angle);
  const Vec2 d = world - pose.position;
  return {c * d.x + s * d.y, -s * d.x + c * d.y};
}

Vec2 toWorld(const Pose2D& pose, Vec2 local) {
  const float c = std::cos(pose.angle);
  const float s = std::sin(pose.angle);
  return {pose.position.x + c * local.x - s * local.y, pose.position.y + s * local.x + c * local.y};
}

}  // namespace engine::detail
