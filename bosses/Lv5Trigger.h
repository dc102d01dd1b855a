#pragma once
// Stage 5: the first time the Kid walks in, the text barrage's start flag goes up (the barrage
// itself reads and clears it) with a "Block", and the zone is gone.

#include "engine/core/Component.h"

class Lv5Trigger : public engine::Component {
 public:
  void onTriggerEnter(engine::Collider2D& other) override;
};
