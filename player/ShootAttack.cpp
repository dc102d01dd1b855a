/*
 * Ties one subscription, made in awake, to the component's own GamePlay map, so enabling and
 * disabling only switch the map and never subscribe twice. A press then either spawns a bullet
 * with its sound or, with no template set, does nothing audible.
 */
#include "player/ShootAttack.h"

#include "audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

void ShootAttack::awake() {
  controls = std::make_unique<PlayerInputActions>();
  // A press while the game is paused is the player working the pause overlay, not a shot.
  controls->GamePlay().Attack().started.subscribe([this](const engine::CallbackContext&) {
    if (!engine().worldPaused()) Attack();
  });
}

void ShootAttack::onEnable() {
  if (controls) controls->GamePlay().Enable();
}

void ShootAttack::onDisable() {
  if (controls) controls->GamePlay().Disable();
}

void ShootAttack::Attack() {
  // The flag limits the warning to the first such press of this component.
  if (!bullet) {
    if (!warnedNoBullet_)
      engine().log().warn(object().name() + ": ShootAttack.bullet is not set; no shot is fired");
    warnedNoBullet_ = true;
    return;
  }
  object().scene().instantiate(bullet, transform().position(), transform().rotation());
  SoundManager::PlaySound("Bullet");
}
