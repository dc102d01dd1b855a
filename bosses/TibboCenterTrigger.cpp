/*
 * Signals the bomb figure through a static flag.
 */
#include "bosses/TibboCenterTrigger.h"

#include "bosses/TibboCenter.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"

void TibboCenterTrigger::onTriggerEnter(engine::Collider2D& other) {
  // hasObject() comes first because the tag is read through object().
  if (!other.hasObject() || !other.object().compareTag("Player")) return;
  TibboCenter::canBoom = true;
  object().scene().destroy(object());
}
