/*
 * The Kid's first touch starts the animation, the sound and both fades at once, while the
 * HideSpikes routine waits alongside them to switch the spikes off.
 */
#include "traps/NextLevelSwitch.h"

#include "audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "traps/TrapSupport.h"

namespace {

// The fade and the wait before the spikes are switched off are one length, in seconds.
constexpr double kClearSeconds = 1.0;

}  // namespace

void NextLevelSwitch::start() {
  if (!anim) engine().log().warn("NextLevelSwitch on '" + object().name() + "': anim is not set");
  traps::checkRef(*this, openSpike1, "openSpike1");
  traps::checkRef(*this, openSpike2, "openSpike2");
}

void NextLevelSwitch::onTriggerEnter(engine::Collider2D& other) {
  if (!flag || !traps::isKid(other)) return;
  // Lowered before anything starts, so one touch gives one pair of fades and one routine.
  flag = false;
  if (engine::Animator* a = anim.get()) a->setTrigger("Open");
  SoundManager::PlaySound("物品消失");
  engine::Tweens& tw = engine::tweens();
  tw.play(engine::fadeTo(openSpike1, 0.0f, kClearSeconds));
  tw.play(engine::fadeTo(openSpike2, 0.0f, kClearSeconds));
  startRoutine(HideSpikes());
}

engine::Routine NextLevelSwitch::HideSpikes() {
  co_await engine::waitSeconds(kClearSeconds);
  // The references are looked up only after the wait, because a spike may have gone during that
  // second; each is handled on its own.
  if (engine::Object* s = openSpike1.get()) s->setActive(false);
  if (engine::Object* s = openSpike2.get()) s->setActive(false);
}
