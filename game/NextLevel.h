#pragma once
// A stage's ordinary exit: when the Kid walks into its zone, the Kid is put on the next
// stage's entry marker and the view jumps to that stage's camera point in the same frame.
// It saves nothing, and it fires again every time the Kid enters.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class NextLevel : public engine::Component {
 public:
  /// Where the Kid enters the next stage.
  engine::ObjectRef nextLevelPlayerPos;
  /// The next stage's camera point.
  engine::ObjectRef nextLevelCamPos;

  void onTriggerEnter(engine::Collider2D& other) override;
};
