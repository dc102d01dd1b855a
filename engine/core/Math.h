#pragma once
// Small value types for positions, directions and rotations. Game code uses these instead of a
// maths library, so it never needs one of its headers.

#include <cmath>

namespace engine {

/// A 2D vector in world units (or a plain pair of floats).
struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr bool operator==(const Vec2&) const = default;

  /// Squared length; cheap, no square root.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  /// This vector scaled to length 1, or (0, 0) when it is (nearly) zero.
  Vec2 normalized() const;
};

/// A 3D vector in world units. The game is 2D; z only orders and rotates.
struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vec3& operator-=(Vec3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr bool operator==(const Vec3&) const = default;

  /// Component-wise product (used for scales).
  constexpr Vec3 scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  /// This vector scaled to length 1, or (0, 0, 0) when it is (nearly) zero.
  Vec3 normalized() const;
};

/// A unit quaternion: a 3D rotation. Built from Euler degrees; the Kid faces left through a
/// 180-degree turn about y, so rotations must stay truly 3D.
struct Quat {
  float w = 1.0f;
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr bool operator==(const Quat&) const = default;

  /// No rotation.
  static constexpr Quat identity() { return {}; }
  /// Rotation from Euler angles in degrees, applied about z, then x, then y.
  static Quat fromEuler(Vec3 degrees);
  /// Rotation of `degrees` about a unit axis.
  static Quat angleAxis(float degrees, Vec3 axis);

  /// Rotation `o` followed by this one.
  Quat operator*(const Quat& o) const;
  /// Applies the rotation to a vector.
  Vec3 rotate(Vec3 v) const;
  /// The opposite rotation.
  Quat inverse() const { return {w, -x, -y, -z}; }
  /// The same rotation with length forced back to 1 (against drift after many products).
  Quat normalized() const;
  /// Euler degrees (z, then x, then y), each in [0, 360).
  Vec3 euler() const;
};

/// `from` moved straight toward `to` by at most `maxStep` units, never past it (a step of at
/// least the distance lands exactly on `to`).
Vec2 moveTowards(Vec2 from, Vec2 to, float maxStep);

/// Clamps `v` to [lo, hi].
constexpr float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace engine
