#pragma once
// Stage 3: the first time the Kid walks in, a group of figures says hello and moves in two
// legs: to the first point, a pause of a second and a half, then on to the second. Both
// points are read at that moment; the zone is gone at once.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class Lv3Trigger4 : public engine::Component {
 public:
  /// The group of figures that moves as one.
  engine::ObjectRef mossaGroup;
  /// The points of the two legs, in order.
  engine::ObjectRef pos1;
  engine::ObjectRef pos2;
  /// Seconds each leg takes.
  float moveTime = 0.0f;

  void onTriggerEnter(engine::Collider2D& other) override;

 protected:
  void start() override;
};
