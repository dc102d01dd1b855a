#include "traps/Lv2GoToNextTrigger.h"

#include "audio/SoundManager.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "traps/TrapSupport.h"

namespace {

// The places, relative to the stage, and how fast each piece gets there.
constexpr engine::Vec3 kWayOnPlace{12.44f, -1.52f, 0.0f};
constexpr double kWayOnSeconds = 0.2;
constexpr engine::Vec3 kWallPlace{12.5f, 6.0f, 0.0f};
constexpr double kWallSeconds = 0.1;
// The fade of the centre ground and the wait before it goes are one length.
constexpr double kHideSeconds = 1.0;

}  // namespace

void Lv2GoToNextTrigger::start() {
  traps::checkRef(*this, lv2GoToNext, "lv2GoToNext");
  traps::checkRef(*this, wall, "wall");
  traps::checkRef(*this, centerGround, "centerGround");
}

void Lv2GoToNextTrigger::onTriggerEnter(engine::Collider2D& other) {
  if (!flag || !traps::isKid(other)) return;
  flag = false;
  SoundManager::PlaySound("AppleMove");
  SoundManager::PlaySound("Luvo-Locked");
  engine::Tweens& tw = engine::tweens();
  if (lv2GoToNext) tw.play(engine::moveLocalTo(lv2GoToNext, kWayOnPlace, kWayOnSeconds));
  if (wall) tw.play(engine::moveLocalTo(wall, kWallPlace, kWallSeconds));
  if (centerGround) tw.play(engine::fadeTo(centerGround, 0.0f, kHideSeconds));
  startRoutine(HideGround());
}

engine::Routine Lv2GoToNextTrigger::HideGround() {
  co_await engine::waitSeconds(kHideSeconds);
  if (engine::Object* g = centerGround.get()) g->setActive(false);
  object().setActive(false);
}
