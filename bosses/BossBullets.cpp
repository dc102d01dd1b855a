#include "bosses/BossBullets.h"

#include "audio/SoundManager.h"
#include "bosses/ThrowUp.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/ProgramState.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/GameController.h"
#include "traps/TrapSupport.h"

void BossBullets::registerState() {
  engine::ProgramState::instance().addBool("BossBullets.canShoot", &canShoot,
                                           engine::ProgramState::Scope::Replay);
}

void BossBullets::start() {
  time = coldTime;
  traps::checkRef(*this, leftTopPos, "leftTopPos");
  traps::checkRef(*this, rightDownPos, "rightDownPos");
  traps::checkRef(*this, gameSuccess, "gameSuccess");
  traps::checkRef(*this, vp, "vp");  // without it the rain ends at its first check
}

void BossBullets::update() {
  if (coldTime > 0.0f) {
    coldTime -= static_cast<float>(engine().time().deltaTime);
    return;
  }
  if (!canShoot) return;  // the countdown waits, run out, for the next raise
  engine::VideoPlayer* video = vp.get();
  if (video && video->isPlaying()) {
    SoundManager::PlaySound("Block");
    startRoutine(GenSlime());
    coldTime = time;
    return;
  }
  canShoot = false;
  if (GameController::isGameAlive)
    if (engine::Object* success = gameSuccess.get()) success->setActive(true);
}

engine::Vec3 BossBullets::corner(const engine::ObjectRef& marker) const {
  const engine::Object* o = marker.get();
  return o ? o->transform().position() : transform().position();
}

engine::Routine BossBullets::GenSlime() {
  // One point for the whole burst, x drawn before y, in the plane of play.
  engine::Random& random = engine().random();
  const engine::Vec3 a = corner(leftTopPos);
  const engine::Vec3 b = corner(rightDownPos);
  const float x = random.range(a.x, b.x);
  const float y = random.range(a.y, b.y);
  const engine::Vec3 from{x, y, 0.0f};
  // Read once: changing the field later does not change this burst's pace.
  const double interval = intervalTime;
  for (int n = 0; n < slimeQuantity; ++n) {
    throwUp(*this, slime, from, slimeUpSpeed, "slime", warnedNoSlime_);
    co_await engine::waitSeconds(interval);
  }
}
