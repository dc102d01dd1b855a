#pragma once
// A cracked spike that the Kid can shoot away: a bullet entering it takes the spike and the
// bullet away together. A Kid that touches it dies by the spike's "Enemy" tag, not here.

#include "engine/core/Component.h"

class SpikeCanShoot : public engine::Component {
 public:
  void onTriggerEnter(engine::Collider2D& other) override;
};
