#include "bosses/GenDanMuBullet.h"

#include <cstddef>
#include <limits>
#include <string>

#include "audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/ProgramState.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "traps/TrapSupport.h"

void GenDanMuBullet::registerState() {
  engine::ProgramState::instance().addBool("GenDanMuBullet.canMove", &canMove,
                                           engine::ProgramState::Scope::Replay);
}

void GenDanMuBullet::start() {
  time = coldTime;
  traps::checkRef(*this, goNext, "goNext");
  // A point left empty sends nothing; the others keep their lines.
  for (std::size_t i = 0; i < tfs.size(); ++i)
    traps::checkRef(*this, tfs[i], "tfs[" + std::to_string(i) + "]");
}

void GenDanMuBullet::update() {
  if (coldTime > 0.0f) {
    coldTime -= static_cast<float>(engine().time().deltaTime);
    return;
  }
  if (!canMove) return;  // the countdown waits, run out, for the next raise
  GenDanMu();
  coldTime = time;
  // Raised again and again after the end, the count keeps going down; it stops at the bottom
  // of int rather than wrapping round to a full barrage.
  if (stopCount > std::numeric_limits<int>::min()) --stopCount;
  if (stopCount > 0) return;
  if (engine::Object* way = goNext.get()) way->setActive(true);
  canMove = false;
}

void GenDanMuBullet::GenDanMu() {
  SoundManager::PlaySound("Block");
  if (!danMuBullet) {
    if (!warnedNoLine_)
      engine().log().warn(typeName() + " on '" + object().name() +
                          "': danMuBullet is not set; the waves are empty");
    warnedNoLine_ = true;
    return;
  }
  for (const engine::ObjectRef& point : tfs)
    if (const engine::Object* at = point.get())
      object().scene().instantiate(danMuBullet, at->transform().position(), engine::Quat::identity());
}
