/*
 * Turns an Attack press into a timed hit box. awake subscribes to the press, and onEnable and
 * onDisable switch the input with the component. Attack starts StartAttack, which waits, turns the
 * collider on and starts disableHitBox, which waits and turns it off.
 */
#include "player/PlayerAttack.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

void PlayerAttack::awake() {
  controls = std::make_unique<PlayerInputActions>();
  // A press while the game is paused is the player working the pause overlay, not a strike.
  controls->GamePlay().Attack().started.subscribe([this](const engine::CallbackContext&) {
    if (!engine().worldPaused()) Attack();
  });
}

void PlayerAttack::onEnable() {
  if (controls) controls->GamePlay().Enable();
}

void PlayerAttack::onDisable() {
  if (controls) controls->GamePlay().Disable();
}

void PlayerAttack::start() {
  if (engine::Object* kid = object().scene().findWithTag("Player"))
    anim = kid->getComponentRef<engine::Animator>();
  m_collider2D = object().getComponentRef<engine::PolygonCollider2D>();
}

void PlayerAttack::Attack() {
  if (engine::Animator* a = anim.get()) a->setTrigger("Attack");
  startRoutine(StartAttack());
}

engine::Routine PlayerAttack::StartAttack() {
  // With startTime 0.1 and time 0.3 the box goes on about 0.1 s after the press and off about 0.4
  // s after it.
  co_await engine::waitSeconds(startTime);
  if (engine::PolygonCollider2D* box = m_collider2D.get()) box->setEnabled(true);
  startRoutine(disableHitBox());
}

engine::Routine PlayerAttack::disableHitBox() {
  co_await engine::waitSeconds(time);
  // Looked up after the wait, and skipped if there is no collider by then.
  if (engine::PolygonCollider2D* box = m_collider2D.get()) box->setEnabled(false);
}
