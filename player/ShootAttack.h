#pragma once
// The Kid's shot. A press of Attack copies the bullet template at this object's world position
// with its world rotation, so the bullet flies the way the Kid faces, and plays "Bullet".
// This component sits on or under the Kid, so it turns with it and goes with it.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "player/input/PlayerInputActions.h"

class ShootAttack : public engine::Component {
 public:
  /// The bullet copied on each shot.
  engine::Template bullet;
  /// This component's own copy of the controls.
  std::unique_ptr<PlayerInputActions> controls;

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void Attack();

  bool warnedNoBullet_ = false;
};
