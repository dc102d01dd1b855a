#include "bosses/NiuRouMian.h"

#include "audio/SoundManager.h"
#include "bosses/ThrowUp.h"
#include "engine/core/Object.h"
#include "engine/core/ProgramState.h"
#include "engine/core/Scene.h"

void NiuRouMian::registerState() { engine::ProgramState::instance().addBool("NiuRouMian.canBoom", &canBoom); }

// Checked every frame, also while a barrage runs: a flag raised again starts a second pair of
// routines beside the first.
void NiuRouMian::update() {
  if (!canBoom) return;
  startRoutine(GenSlime());
  startRoutine(PlayerSound());
  canBoom = false;
}

engine::Routine NiuRouMian::GenSlime() {
  // Read once: changing the field later does not change this barrage's pace.
  const double interval = intervalTime;
  for (int n = 0; n < slimeQuantity; ++n) {
    throwUp(*this, slime, slimeUpSpeed, "slime", warnedNoSlime_);
    co_await engine::waitSeconds(interval);
  }
  if (engine::Object* o = goNextLevel.get()) o->setActive(true);
  // Also ends PlayerSound, which has no end of its own.
  object().scene().destroy(object());
}

engine::Routine NiuRouMian::PlayerSound() {
  for (;;) {
    SoundManager::PlaySound("Block");
    co_await engine::waitSeconds(0.8);
  }
}
