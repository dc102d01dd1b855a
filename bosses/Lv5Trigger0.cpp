/*
 * Checks its sound reference at start and uses it once, on the Kid's entry.
 */
#include "bosses/Lv5Trigger0.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "traps/TrapSupport.h"

void Lv5Trigger0::start() { traps::checkRef(*this, audioSrc, "audioSrc"); }

void Lv5Trigger0::onTriggerEnter(engine::Collider2D& other) {
  if (object().destroyPending() || !traps::isKid(other)) return;
  // An empty reference skips only the stop; the zone still goes.
  if (engine::AudioSource* source = audioSrc.get()) source->stop();
  object().scene().destroy(object());
}
