#pragma once
// A snowflake: it spins at a constant rate drawn once, before its first frame, between the
// two bounds its template sets. Its flight and its end belong to whoever made it.

#include "engine/core/Component.h"

class XueHua : public engine::Component {
 public:
  /// Lowest spin rate, degrees per physics step (negative spins clockwise).
  float roSpeedMin = 0.0f;
  /// Highest spin rate, degrees per physics step.
  float roSpeedMax = 0.0f;
  /// This snowflake's spin rate, degrees per physics step; drawn at start.
  float roSpeed = 0.0f;

 protected:
  void start() override;
  void fixedUpdate() override;
};
