#pragma once
// A fruit that hangs in its tree until the Kid comes near, then rushes in a straight line to
// a marker at a fixed speed. Every entry of the Kid springs it again (and sounds again). On
// arrival it may take its whole trap group away. The fruit kills by its "Enemy" tag, not here.
//
// In the scene the zone is a trigger collider on the mover's own object (offset to where the
// Kid walks; it rides along), and the part that kills is a child tagged "Enemy" with its own
// trigger collider: a zone on an "Enemy" object would kill the Kid the moment it came near.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class EnemyApple : public engine::Component {
 public:
  /// On arrival, destroy the parent object of the mover (the trap's group).
  bool destroyOrNot = false;
  /// Speed of the run to the marker, units per second.
  float moveSpeed = 0.0f;
  /// The marker; its world position in each frame is the goal.
  engine::ObjectRef moveToPos;
  /// An object of the trap switched off when the trap springs.
  engine::ObjectRef triggerOB;
  /// The trap has sprung and the mover runs.
  bool canMove = false;

  void onTriggerEnter(engine::Collider2D& other) override;

 protected:
  void start() override;
  void update() override;
};
