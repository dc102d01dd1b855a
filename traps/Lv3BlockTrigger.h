#pragma once
// Stage 3's blocking zones: the first time the Kid walks in, a figure blocks the way at a
// point read at that moment, and another zone is switched off in the same frame so that it
// can no longer fire; this zone is gone at once. Each zone of the stage is a class of its own
// (Lv3Trigger2, Lv3Trigger3) that names the point's field in the scene files.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class Lv3BlockTrigger : public engine::Component {
 public:
  /// The figure that moves.
  engine::ObjectRef mossa;
  /// A zone switched off when this one fires.
  engine::ObjectRef trigger;
  /// Where the figure goes (its world position when the Kid enters).
  engine::ObjectRef pos;
  /// Seconds the move takes.
  float moveTime = 0.0f;

  void onTriggerEnter(engine::Collider2D& other) override;

 protected:
  /// `posField` is the scene files' name of `pos` (for warnings).
  explicit Lv3BlockTrigger(const char* posField) : posField_(posField) {}
  void start() override;

 private:
  const char* posField_;
};
