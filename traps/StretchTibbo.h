#pragma once
// The figure on a spring that lurks at the edge of a ledge: the first time the Kid comes into
// its zone it calls out, stretches up to strike, and the edge zone that warned of it is
// switched off. Later entries do nothing.

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class StretchTibbo : public engine::Component {
 public:
  /// The figure's animation controller; gets the trigger "Attack".
  engine::ComponentRef<engine::Animator> anim;
  /// Switched off when the figure attacks.
  engine::ObjectRef edgeTrigger;
  /// The figure has not attacked yet.
  bool flag = true;

  void onTriggerEnter(engine::Collider2D& other) override;

 protected:
  void start() override;
};
