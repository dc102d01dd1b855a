/*
 * Does the vector and rotation arithmetic behind the value types, taking and returning angles in
 * degrees while working in radians. fromEuler() and euler() are a pair: the order of the product
 * in one fixes the formulas in the other, so they must change together.
 */
#include "engine/core/Math.h"

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

float wrapDegrees(float d) {
  // fmod keeps the sign of its input, so -90 stays -90 and the next line lifts it to 270.
  float r = std::fmod(d, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // fmod of a tiny negative can round up to exactly 360.
  return r >= 360.0f ? 0.0f : r;
}
}  // namespace

Vec2 Vec2::normalized() const {
  const float m = magnitude();
  if (m <= 1e-5f) return {};
  return {x / m, y / m};
}

Vec3 Vec3::normalized() const {
  const float m = magnitude();
  if (m <= 1e-5f) return {};
  return {x / m, y / m, z / m};
}

Quat Quat::angleAxis(float degrees, Vec3 axis) {
  // A quaternion stores half the angle: 180 degrees about y gives w near 0 and y near 1.
  const float half = degrees * kDegToRad * 0.5f;
  const float s = std::sin(half);
  return Quat{std::cos(half), axis.x * s, axis.y * s, axis.z * s};
}

Quat Quat::fromEuler(Vec3 d) {
  const Quat qx = angleAxis(d.x, {1, 0, 0});
  const Quat qy = angleAxis(d.y, {0, 1, 0});
  const Quat qz = angleAxis(d.z, {0, 0, 1});
  return qy * qx * qz;
}

Quat Quat::operator*(const Quat& o) const {
  return Quat{w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
              w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
}

Vec3 Quat::rotate(Vec3 v) const {
  // v' = q v q^-1, expanded: t = 2 (q.xyz x v); v' = v + w t + q.xyz x t
  const float tx = 2.0f * (y * v.z - z * v.y);
  const float ty = 2.0f * (z * v.x - x * v.z);
  const float tz = 2.0f * (x * v.y - y * v.x);
  return Vec3{v.x + w * tx + (y * tz - z * ty), v.y + w * ty + (z * tx - x * tz),
              v.z + w * tz + (x * ty - y * tx)};
}

Quat Quat::normalized() const {
  const float m = std::sqrt(w * w + x * x + y * y + z * z);
  if (m <= 0.0f) return identity();
  return Quat{w / m, x / m, y / m, z / m};
}

Vec3 Quat::euler() const {
  // Inverse of fromEuler's z-x-y order.
  const float sinX = 2.0f * (w * x - y * z);
  float ex;
  float ey;
  float ez;
  // Near 90 degrees about x, the y and z turns share an axis and only their combination is known,
  // so z is set to 0 and y takes all of it. This branch also keeps asin from seeing a value
  // rounded just past 1, which would give NaN.
  if (std::fabs(sinX) >= 0.99999f) {
    ex = std::copysign(90.0f, sinX);
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
    ez = 0.0f;
  } else {
    ex = std::asin(sinX) * kRadToDeg;
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
  }
  return {wrapDegrees(ex), wrapDegrees(ey), wrapDegrees(ez)};
}

Vec2 moveTowards(Vec2 from, Vec2 to, float maxStep) {
  const Vec2 d = to - from;
  const float distance = d.magnitude();
  // The zero test matters for a negative maxStep, where equal points would otherwise reach the
  // division by distance. From (0, 0) to (3, 4) with step 1, the factor is 0.2 and the result
  // (0.6, 0.8).
  if (distance <= maxStep || distance == 0.0f) return to;
  return from + d * (maxStep / distance);
}

}  // namespace engine
