/*
 * The Kid's first entry plays two sounds, triggers the attack animation and switches the edge zone
 * off; the flag then blocks repeats.
 */
#include "traps/StretchTibbo.h"

#include "audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "traps/TrapSupport.h"

void StretchTibbo::start() {
  if (!anim) engine().log().warn("StretchTibbo on '" + object().name() + "': anim is not set");
  traps::checkRef(*this, edgeTrigger, "edgeTrigger");
}

void StretchTibbo::onTriggerEnter(engine::Collider2D& other) {
  if (!flag || !traps::isKid(other)) return;
  SoundManager::PlaySound("AppleMove");
  SoundManager::PlaySound("Tibbo-Entrance");
  // A missing animator skips only the animation; the sounds and the edge zone's switch-off still
  // happen.
  if (engine::Animator* a = anim.get()) a->setTrigger("Attack");
  if (engine::Object* e = edgeTrigger.get()) e->setActive(false);
  flag = false;
}
