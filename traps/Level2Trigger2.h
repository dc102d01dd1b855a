#pragma once
// Stage 2: the first time the Kid walks in, a ground is switched off and the zone is gone.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class Level2Trigger2 : public engine::Component {
 public:
  /// The ground switched off when the Kid enters.
  engine::ObjectRef ground;

  void onTriggerEnter(engine::Collider2D& other) override;

 protected:
  void start() override;
};
