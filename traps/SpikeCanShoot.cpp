#include "traps/SpikeCanShoot.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "traps/TrapSupport.h"

void SpikeCanShoot::onTriggerEnter(engine::Collider2D& other) {
  // Already shot in this frame: a second bullet flies on through where the spike was.
  if (object().destroyPending() || !traps::hasTag(other, "Bullet")) return;
  engine::Scene& scene = object().scene();
  scene.destroy(other.object());
  scene.destroy(object());
}
