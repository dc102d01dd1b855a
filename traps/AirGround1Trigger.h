#pragma once
// A zone that sends a platform sliding away along x as the Kid comes: the platform eases out
// to world x = -8 in half a second and the zone switches itself off, so it fires once.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class AirGround1Trigger : public engine::Component {
 public:
  /// The platform that slides away.
  engine::ObjectRef airGround1;

  void onTriggerEnter(engine::Collider2D& other) override;

 protected:
  void start() override;
};
