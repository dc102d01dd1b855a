#pragma once
// A zone that makes a floor vanish whenever the Kid enters it.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class AirGround2Trigger : public engine::Component {
 public:
  /// The floor that vanishes.
  engine::ObjectRef ground;

  void onTriggerEnter(engine::Collider2D& other) override;

 protected:
  void start() override;
};
