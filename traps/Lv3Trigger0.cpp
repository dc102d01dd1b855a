/*
 * Starts the music source on the Kid's entry and then removes its own zone.
 */
#include "traps/Lv3Trigger0.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "traps/TrapSupport.h"

void Lv3Trigger0::start() {
  if (!audioSrc) engine().log().warn("Lv3Trigger0 on '" + object().name() + "': audioSrc is not set");
}

void Lv3Trigger0::onTriggerEnter(engine::Collider2D& other) {
  // A zone already queued for destruction would otherwise restart the music on a second touch.
  if (object().destroyPending() || !traps::isKid(other)) return;
  if (engine::AudioSource* music = audioSrc.get()) music->play();
  object().scene().destroy(object());
}
