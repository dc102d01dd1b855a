#include "bosses/GodEyeAutoRo.h"

#include <algorithm>
#include <cstddef>

#include "audio/SoundManager.h"
#include "bosses/ThrowUp.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "traps/TrapSupport.h"

namespace {

// Within this plane distance of the marker the eye counts as standing at its spot.
constexpr float kAtSpot = 0.2f;
// Every barrage after the first throws at this pace, seconds between bombs.
constexpr float kLaterInterval = 0.1f;
// Seconds between two "Block" ticks while a barrage throws.
constexpr double kSoundPeriod = 0.8;

}  // namespace

GodEyeAutoRo::GodEyeAutoRo() : flag(true) {}

void GodEyeAutoRo::start() {
  waitTime = startWaitTime;
  // Reported once here; a reference that goes later is an object destroyed in play.
  traps::checkRef(*this, pos2, "pos2");
  traps::checkRef(*this, nextLevelEnter, "nextLevelEnter");
  // Reported here, so a throw of an unset template does not say it again.
  warnedBombs_ = !traps::checkList(*this, bombs, "bombs", std::max<std::size_t>(bombs.size(), 1));
  const bool hasFirst = traps::checkRef(*this, pos1, "pos1");
  if (!traps::checkRef(*this, moveSpot, "moveSpot")) return;
  if (hasFirst) moveSpot->transform().setPosition(pos1->transform().position());
}

// Checked every frame, also while a barrage runs: a second request starts a second barrage
// and a second sound loop beside the first.
void GodEyeAutoRo::update() {
  if (!canBomb) return;
  canBomb = false;
  canSound = true;
  startRoutine(GenBomb());
  startRoutine(PlayerSound());
}

void GodEyeAutoRo::fixedUpdate() {
  // Per step, not per second: the spin rate follows the physics rate.
  transform().rotate({0.0f, 0.0f, roSpeed});

  engine::Object* spot = moveSpot.get();
  if (!spot) return;
  const float t = static_cast<float>(engine().time().fixedDeltaTime);
  const engine::Vec2 goal = spot->transform().position().xy();
  const engine::Vec2 at = engine::moveTowards(transform().position().xy(), goal, std::max(0.0f, speed * t));
  transform().setPosition({at.x, at.y, 0.0f});
  if ((goal - at).magnitude() >= kAtSpot) return;
  // The pause only runs down while the eye stands at its spot.
  if (waitTime <= 0.0f) {
    spot->transform().setPosition(GetNextPos());
    waitTime = startWaitTime;
  } else {
    waitTime -= t;
  }
}

engine::Vec3 GodEyeAutoRo::GetNextPos() {
  const bool second = flag;
  flag = !flag;
  if (engine::Object* next = (second ? pos2 : pos1).get()) return next->transform().position();
  // A spot that is gone keeps the marker where it is: the eye stands and pauses again.
  if (engine::Object* spot = moveSpot.get()) return spot->transform().position();
  return transform().position();
}

engine::Routine GodEyeAutoRo::GenBomb() {
  // Read once: a barrage keeps the pace it started with, even after another one finishes.
  const double interval = intervalTime;
  for (int n = 0; n < bombQuantity; ++n) {
    // No templates (named at start): the barrage keeps its timing and throws nothing.
    if (!bombs.empty()) {
      const int pick = engine().random().range(0, static_cast<int>(bombs.size()));
      throwUp(*this, bombs[static_cast<std::size_t>(pick)], bombUpSpeed, "bombs", warnedBombs_);
    }
    co_await engine::waitSeconds(interval);
  }
  ++num;
  // Also ends every sound loop still running, a second barrage's included.
  canSound = false;
  intervalTime = kLaterInterval;
  if (num == 2)
    if (engine::Object* entrance = nextLevelEnter.get()) entrance->setActive(true);
}

engine::Routine GodEyeAutoRo::PlayerSound() {
  while (canSound) {
    SoundManager::PlaySound("Block");
    co_await engine::waitSeconds(kSoundPeriod);
  }
}
