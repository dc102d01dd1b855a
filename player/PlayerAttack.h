#pragma once
// The Kid's strike. A press of Attack fires the Kid's "Attack" animation and switches the hit
// box (the polygon collider on this object) on startTime seconds later, for `time` seconds.
// Presses in quick succession each run their own on and off steps side by side. The hit box
// deals no damage and has no contact handler; it only shows the strike to the physics world.
// This component sits on or under the Kid, so it turns with it and goes with it.

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/routine/Routine.h"
#include "player/input/PlayerInputActions.h"

class PlayerAttack : public engine::Component {
 public:
  /// Kept for the scene; nothing has health to take.
  int damage = 0;
  /// Seconds from the press to the hit box switching on.
  float startTime = 0.0f;
  /// Seconds the hit box stays on.
  float time = 0.0f;
  /// The Kid's animation controller (the object tagged "Player"), found at start.
  engine::ComponentRef<engine::Animator> anim;
  /// The hit box: the polygon collider on this object, found at start. The scene starts it off.
  engine::ComponentRef<engine::PolygonCollider2D> m_collider2D;
  /// This component's own copy of the controls.
  std::unique_ptr<PlayerInputActions> controls;

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void start() override;

 private:
  void Attack();
  engine::Routine StartAttack();
  engine::Routine disableHitBox();
};
