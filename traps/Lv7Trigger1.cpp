#include "traps/Lv7Trigger1.h"

#include "audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "traps/TrapSupport.h"

namespace {

constexpr double kSlideSeconds = 0.2;

}  // namespace

void Lv7Trigger1::start() {
  traps::checkRef(*this, dobrinName, "dobrinName");
  traps::checkRef(*this, pos, "pos");
}

void Lv7Trigger1::onTriggerEnter(engine::Collider2D& other) {
  // The zone goes only at the end of the frame; a second touch before then must not slide again.
  if (object().destroyPending() || !traps::isKid(other)) return;
  SoundManager::PlaySound("AppleMove");
  engine::Object* target = pos.get();
  if (dobrinName && target)
    engine::tweens().play(
        engine::moveTo(dobrinName, target->transform().position(), kSlideSeconds, engine::Ease::Linear));
  object().scene().destroy(object());
}
