#include "game/GameSuccess.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"

void GameSuccess::onTriggerEnter(engine::Collider2D& other) {
  if (!other.hasObject() || !other.object().compareTag("Player")) return;
  // Removal waits for the end of the frame; a second report before then must not count.
  if (object().destroyPending()) return;
  if (engine::Object* banner = congrats.get()) banner->setActive(true);
  object().scene().destroy(object());
}
