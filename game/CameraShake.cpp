/*
 * Turns a call into an animator trigger; without camAnim nothing happens.
 */
#include "game/CameraShake.h"

void CameraShake::Shake() {
  if (engine::Animator* a = camAnim.get()) a->setTrigger("Shake");
}
