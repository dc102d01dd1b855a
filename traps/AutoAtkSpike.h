#pragma once
// A thrown spike: when it starts it aims at where the Kid is at that moment and flies there in
// a straight line at a fixed speed, spinning as it goes. The physics carries it on; it does not
// steer. With no Kid left it only spins in place.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Rigidbody2D.h"

class AutoAtkSpike : public engine::Component {
 public:
  /// The spike's own body, which gets the throw's velocity.
  engine::ComponentRef<engine::Rigidbody2D> rb2d;
  /// Speed of the throw, units per second.
  float speed = 0.0f;
  /// Spin, degrees per physics step (counter-clockwise for positive values).
  float roSpeed = 0.0f;

 protected:
  void start() override;
  void fixedUpdate() override;
};
