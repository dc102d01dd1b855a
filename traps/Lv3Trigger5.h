#pragma once
// Stage 3: the first time the Kid walks in, a figure offers a treat and a piece of ground moves
// in two legs: to the first point, a pause of a second and a half, then on to the second. Both
// points are read at that moment; the zone is gone at once.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class Lv3Trigger5 : public engine::Component {
 public:
  /// The piece of ground that moves.
  engine::ObjectRef ground;
  /// The points of the two legs, in order.
  engine::ObjectRef pos1;
  engine::ObjectRef pos2;
  /// Seconds each leg takes.
  float moveTime = 0.0f;

  void onTriggerEnter(engine::Collider2D& other) override;

 protected:
  void start() override;
};
