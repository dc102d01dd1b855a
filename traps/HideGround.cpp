/*
 * Destroys its own object when the Kid enters; other colliders change nothing.
 */
#include "traps/HideGround.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "traps/TrapSupport.h"

void HideGround::onTriggerEnter(engine::Collider2D& other) {
  if (!traps::isKid(other)) return;
  object().scene().destroy(object());
}
