#pragma once
// Plays the camera's shake animation on request. Nothing in the game asks for it yet; a scene
// may bind Shake to an event.

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class CameraShake : public engine::Component {
 public:
  /// The camera's own animation controller (its "Shake" trigger moves the view briefly).
  engine::ComponentRef<engine::Animator> camAnim;

  /// Fires the trigger "Shake" on camAnim.
  void Shake();
};
