#pragma once
// Removes its object a fixed time after the object first becomes active: thrown slimes (and
// bombs) expire instead of piling up.

#include "engine/core/Component.h"

class DestroySlime : public engine::Component {
 public:
  /// Seconds from first activation to removal.
  float destroyTime = 0.0f;

 protected:
  void start() override;
};
