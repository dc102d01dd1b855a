#pragma once
// Stage 3's two-leg zones: the first time the Kid walks in, a greeting sounds and something
// moves in two legs: to the first point, a pause of a second and a half, then on to the
// second. Both points are read at that moment; the zone is gone at once. Each zone of the
// stage is a class of its own (Lv3Trigger4, Lv3Trigger5) that names what moves and how it
// greets; the scene files name the moved object by that class's field name.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class Lv3TwoLegTrigger : public engine::Component {
 public:
  /// What moves (as one, with its children).
  engine::ObjectRef moved;
  /// The points of the two legs, in order.
  engine::ObjectRef pos1;
  engine::ObjectRef pos2;
  /// Seconds each leg takes.
  float moveTime = 0.0f;

  void onTriggerEnter(engine::Collider2D& other) override;

 protected:
  /// `movedField` is the scene files' name of `moved` (for warnings); `greeting` the sound key
  /// played before the block's.
  Lv3TwoLegTrigger(const char* movedField, const char* greeting)
      : movedField_(movedField), greeting_(greeting) {}
  void start() override;

 private:
  const char* movedField_;
  const char* greeting_;
};
