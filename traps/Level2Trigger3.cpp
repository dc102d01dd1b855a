#include "traps/Level2Trigger3.h"

#include "audio/SoundManager.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "traps/TrapSupport.h"

namespace {

// Where the figure pops out to, relative to its parent (the stage), and how fast.
constexpr engine::Vec3 kPoppedOut{-0.99f, 0.22f, 0.0f};
constexpr double kPopSeconds = 0.2;

}  // namespace

void Level2Trigger3::start() { traps::checkRef(*this, luvo, "luvo"); }

void Level2Trigger3::onTriggerEnter(engine::Collider2D& other) {
  if (object().destroyPending() || !traps::isKid(other)) return;
  SoundManager::PlaySound("AppleMove");
  SoundManager::PlaySound("Luvo-Clank");
  if (luvo) engine::tweens().play(engine::moveLocalTo(luvo, kPoppedOut, kPopSeconds));
  object().scene().destroy(object());
}
