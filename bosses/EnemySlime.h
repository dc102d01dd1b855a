#pragma once
// A slime that patrols between two spots: it walks to spot i at `speed`, stands there for
// waitTime seconds, turns about (0 or -180 degrees about the vertical axis) and walks to the
// other spot, for as long as it exists.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class EnemySlime : public engine::Component {
 public:
  /// Walking speed, units per second.
  float speed = 0.0f;
  /// Pause at each spot, seconds; counted down while the slime stands, then set back to wait.
  float waitTime = 0.0f;
  /// The two spots (entries 0 and 1), by their objects' world positions.
  std::vector<engine::ObjectRef> moveSpots;
  /// The spot being walked to, 0 or 1.
  int i = 0;
  /// Which way the slime faces.
  bool movingRight = true;
  /// The pause length, copied from waitTime at start.
  float wait = 0.0f;

 protected:
  void start() override;
  void update() override;
};
