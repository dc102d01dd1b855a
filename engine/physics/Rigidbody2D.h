#pragma once
// A 2D physics body on an object. The physics world moves the object from the body after every
// fixed step (position, and rotation about z; a 180-degree turn about y, the way the Kid faces
// left, is kept). Colliders on the object and on its children belong to the body.
//
// The fields below are read by the world before every step, so changing them at run time takes
// effect at the next step. Velocities set before the body has joined the world (in Awake or
// Start of a fresh copy) are kept and applied when it joins.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;
namespace detail {
struct BodyRecord;
class WorldImpl;
}  // namespace detail

/// How a body moves.
enum class BodyType {
  Dynamic,    ///< moved by gravity, velocity and collisions
  Kinematic,  ///< moved only by its velocity or by setting its transform; pushes dynamic bodies
  Static,     ///< never moves by itself; moved only by setting its transform
};

class Rigidbody2D : public Component {
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;

  /// How the body moves.
  BodyType bodyType = BodyType::Dynamic;
  /// Multiplier of the world's gravity for this body (0: no fall).
  float gravityScale = 1.0f;
  /// Mass in kilograms, whatever the colliders' sizes; above 0 (dynamic bodies only).
  float mass = 1.0f;
  /// True: collisions never turn the body (the Kid).
  bool freezeRotation = false;

  /// Linear velocity in units per second.
  Vec2 velocity() const;
  /// Sets the linear velocity in units per second; ignored by static bodies.
  void setVelocity(Vec2 v);
  /// Angular velocity in degrees per second, counter-clockwise.
  float angularVelocity() const;
  /// Sets the angular velocity in degrees per second; ignored by static bodies.
  void setAngularVelocity(float degreesPerSecond);

  /// True once the body is part of the world's simulation (it joins before the next step).
  bool simulated() const;

 protected:
  void onEnable() final;
  void onDisable() final;

 private:
  friend class detail::WorldImpl;

  PhysicsWorld* world_ = nullptr;
  detail::BodyRecord* record_ = nullptr;
  // Kept while the body is outside the simulation, applied when it joins.
  Vec2 pendingVelocity_;
  float pendingAngularVelocity_ = 0.0f;  // degrees per second
};

}  // namespace engine
