#include "traps/AirGround1Trigger.h"

#include "audio/SoundManager.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "traps/TrapSupport.h"

namespace {

// Where the platform ends up (world x) and how long it takes (seconds).
constexpr float kAwayX = -8.0f;
constexpr double kSlideSeconds = 0.5;

}  // namespace

void AirGround1Trigger::start() { traps::checkRef(*this, airGround1, "airGround1"); }

void AirGround1Trigger::onTriggerEnter(engine::Collider2D& other) {
  if (!traps::isKid(other)) return;
  SoundManager::PlaySound("AppleMove");
  if (airGround1) engine::tweens().play(engine::moveXTo(airGround1, kAwayX, kSlideSeconds));
  object().setActive(false);
}
