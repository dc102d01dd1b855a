/*
 * The Kid's entry only raises canMove; update() then does the sliding frame by frame and cleans up
 * on arrival.
 */
#include "traps/TriggerByKid.h"

#include "audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "traps/TrapSupport.h"

void TriggerByKid::start() {
  traps::checkRef(*this, movedObject, "movedObject");
  traps::checkRef(*this, moveToPos, "moveToPos");
}

void TriggerByKid::onTriggerEnter(engine::Collider2D& other) {
  if (!traps::isKid(other)) return;
  SoundManager::PlaySound(springSound());
  canMove = true;
}

void TriggerByKid::update() {
  if (!canMove) return;
  engine::Object* moved = movedObject.get();
  engine::Object* goal = moveToPos.get();
  // If either object is gone the slide stalls here and the zone stays.
  if (!moved || !goal) return;
  // At speed 6 and a 0.02 s frame the step is 0.12 units.
  const float step = moveSpeed * static_cast<float>(engine().time().deltaTime);
  if (!traps::stepToward(moved->transform(), goal->transform().position(), step)) return;
  // Cleared first, so the arrival steps cannot run twice.
  canMove = false;
  arrived();
  if (destroyOrNot) traps::destroyGroupOf(*moved, *this);
  object().scene().destroy(object());
}
