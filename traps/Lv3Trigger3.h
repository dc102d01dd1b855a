#pragma once
// Stage 3: the first time the Kid walks in, a figure blocks the way at a point read at that
// moment, and another zone is switched off in the same frame so that it can no longer fire;
// this zone is gone at once.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class Lv3Trigger3 : public engine::Component {
 public:
  /// The figure that moves.
  engine::ObjectRef mossa;
  /// A zone switched off when this one fires.
  engine::ObjectRef trigger;
  /// Where the figure goes (its world position when the Kid enters).
  engine::ObjectRef pos1;
  /// Seconds the move takes.
  float moveTime = 0.0f;

  void onTriggerEnter(engine::Collider2D& other) override;

 protected:
  void start() override;
};
