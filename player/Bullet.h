#pragma once
// The Kid's bullet. It starts along its own right direction (the shooter's facing) at `speed`
// and removes itself on the first frame it is farther from its start than the flight limit.
// It does nothing on contact: what a bullet clears is up to the thing it hits.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody2D.h"

class Bullet : public engine::Component {
 public:
  /// Kept for the template; nothing has health to take.
  int damage = 0;
  /// Flight speed, units per second.
  float speed = 0.0f;
  /// Flight limit as a squared distance from the start (100: 10 units), square units.
  float arrawDistance = 0.0f;
  /// The bullet's own body, found at start.
  engine::ComponentRef<engine::Rigidbody2D> rg2d;
  /// Where the bullet started, world units.
  engine::Vec3 startPos;

 protected:
  void start() override;
  void update() override;
};
