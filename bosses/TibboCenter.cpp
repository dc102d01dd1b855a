#include "bosses/TibboCenter.h"

#include "audio/SoundManager.h"
#include "bosses/ThrowUp.h"
#include "engine/core/Object.h"
#include "engine/core/ProgramState.h"
#include "engine/core/Scene.h"

void TibboCenter::registerState() {
  engine::ProgramState::instance().addBool("TibboCenter.canBoom", &canBoom);
}

// Checked every frame, also while a barrage runs: a flag raised again starts a second pair of
// routines beside the first.
void TibboCenter::update() {
  if (!canBoom) return;
  startRoutine(GenBomb());
  startRoutine(PlayerSound());
  canBoom = false;
}

engine::Routine TibboCenter::GenBomb() {
  SoundManager::PlaySound("Tibbo-Pop");
  // Read once: changing the field later does not change this barrage's pace.
  const double interval = intervalTime;
  for (int n = 0; n < bombQuantity; ++n) {
    if (n == 16 || n == 32) {
      SoundManager::PlaySound("Tibbo-Pop");
      transform().setLocalScale(transform().localScale() * 2.0f);
    }
    throwUp(*this, bomb, bombUpSpeed, "bomb", warnedNoBomb_);
    co_await engine::waitSeconds(interval);
  }
  SoundManager::PlaySound("Tibbo-Cleared");
  if (engine::Object* o = airGround1.get()) o->setActive(true);
  if (engine::Object* o = airGround3.get()) o->setActive(true);
  if (engine::Object* o = tibboFullScreen.get()) o->setActive(true);
  // Also ends PlayerSound, which has no end of its own.
  object().scene().destroy(object());
}

engine::Routine TibboCenter::PlayerSound() {
  for (;;) {
    SoundManager::PlaySound("Block");
    co_await engine::waitSeconds(0.8);
  }
}
