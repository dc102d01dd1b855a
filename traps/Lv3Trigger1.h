#pragma once
// Stage 3: the first time the Kid walks in, a figure says hello and moves to a point read at
// that moment; the zone is gone at once.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class Lv3Trigger1 : public engine::Component {
 public:
  /// The figure that moves.
  engine::ObjectRef mossa;
  /// Where it goes (its world position when the Kid enters).
  engine::ObjectRef pos1;
  /// Seconds the move takes.
  float moveTime = 0.0f;

  void onTriggerEnter(engine::Collider2D& other) override;

 protected:
  void start() override;
};
