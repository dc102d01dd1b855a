#pragma once
// The Kid dies at the first touch of anything tagged "Enemy": the game-over picture shows, the
// death sound plays, the game stops being alive and the Kid's object goes. Every hazard of the
// game kills through this one rule. A health count with DamagePlayer is offered beside it.

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Rigidbody2D.h"
#include "player/PlayerHurtBox.h"

class PlayerHealth : public engine::Component {
 public:
  /// The Kid's health count; DamagePlayer lowers it, never below 0.
  int health = 0;
  /// The game-over picture; inactive until the Kid dies.
  engine::ObjectRef imgGameOver;
  /// The Kid's own animation controller (fetched at start).
  engine::ComponentRef<engine::Animator> anim;
  /// The Kid's own body (fetched at start).
  engine::ComponentRef<engine::Rigidbody2D> rb2d;
  /// The box hazards kill through; unset: the Kid's own collider.
  engine::ComponentRef<PlayerHurtBox> hurtBox;

  /// Lowers `health` by `damage` (a negative damage raises it), shows it on the health bar,
  /// and at 0 stops the Kid and the game without removing the Kid.
  void DamagePlayer(int damage);

  /// A collider that can hurt the Kid touched it: an "Enemy" kills, anything else is ignored.
  void hurtBy(engine::Collider2D& other);

  void onTriggerEnter(engine::Collider2D& other) override;

 protected:
  void start() override;

 private:
  void KillPlayer();
};
