#pragma once
// A spinning eye shot at the Kid: it waits delayTimeToMove seconds from its first frame, then
// aims once at where the Kid stands at that moment and flies off in a straight line with
// "AppleMove". It never steers afterwards and never removes itself; with the Kid gone by then it
// stays as it was, silent.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/routine/Routine.h"

class GodEye : public engine::Component {
 public:
  /// The eye's own body, which gets the launch velocity.
  engine::ComponentRef<engine::Rigidbody2D> rb2d;
  /// Flight speed, units per second (less in the plane when the eye's depth differs from the Kid's).
  float speed = 0.0f;
  /// Spin, degrees per physics step (negative spins the other way).
  float roSpeed = 0.0f;
  /// Seconds from the eye's first frame to its attack; read once, at start.
  float delayTimeToMove = 0.0f;

 protected:
  void start() override;
  void fixedUpdate() override;

 private:
  engine::Routine AttackPlayer(float delay);
};
