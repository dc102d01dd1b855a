/*
 * Turns the Kid's entry into a static flag, so the zone needs no reference to the barrage.
 */
#include "bosses/Lv5Trigger.h"

#include "audio/SoundManager.h"
#include "bosses/GenDanMuBullet.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "traps/TrapSupport.h"

void Lv5Trigger::onTriggerEnter(engine::Collider2D& other) {
  // A zone already being removed must not raise the flag again.
  if (object().destroyPending() || !traps::isKid(other)) return;
  GenDanMuBullet::canMove = true;
  SoundManager::PlaySound("Block");
  object().scene().destroy(object());
}
