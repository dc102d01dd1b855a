#pragma once
// A spinning eye that only lasts a while: it removes its own object destroyTime seconds after
// its first frame.

#include "engine/core/Component.h"

class DestroyGodEye : public engine::Component {
 public:
  /// Seconds from the object's first frame to its removal.
  float destroyTime = 0.0f;
  /// Spin, degrees per physics step (negative spins the other way).
  float roSpeed = 0.0f;

 protected:
  void start() override;
  void fixedUpdate() override;
};
