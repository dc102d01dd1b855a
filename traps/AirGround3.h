#pragma once
// A floor swap: when the Kid enters the zone, one floor vanishes, another platform appears and
// one more object is switched off, all in the same frame; the zone then removes itself.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class AirGround3 : public engine::Component {
 public:
  /// The floor that vanishes.
  engine::ObjectRef ground;
  /// The platform that is switched on.
  engine::ObjectRef airGround;
  /// An object that is switched off.
  engine::ObjectRef switchLv;

  void onTriggerEnter(engine::Collider2D& other) override;

 protected:
  void start() override;
};
