/*
 * Spins the figure in physics steps while the shared flag is up, and destroys the spikes its zone
 * meets.
 */
#include "traps/LuvoCenter.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "traps/TrapSupport.h"

namespace {

// Eighteen steps make one full turn.
constexpr float kSpinDegreesPerStep = 20.0f;

}  // namespace

void LuvoCenter::fixedUpdate() {
  if (flag) transform().rotate({0.0f, 0.0f, kSpinDegreesPerStep});
}

void LuvoCenter::onTriggerEnter(engine::Collider2D& other) {
  // A spike already queued for destruction is skipped.
  if (!traps::hasTag(other, "Spike") || other.object().destroyPending()) return;
  other.object().scene().destroy(other.object());
}
