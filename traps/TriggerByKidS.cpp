#include "traps/TriggerByKidS.h"

#include "audio/SoundManager.h"
#include "bosses/NiuRouMian.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "traps/TrapSupport.h"

void TriggerByKidS::start() {
  traps::checkRef(*this, movedObject, "movedObject");
  traps::checkRef(*this, moveToPos, "moveToPos");
}

void TriggerByKidS::onTriggerEnter(engine::Collider2D& other) {
  if (!traps::isKid(other)) return;
  SoundManager::PlaySound("AppleBigMove");
  canMove = true;
}

void TriggerByKidS::update() {
  if (!canMove) return;
  engine::Object* moved = movedObject.get();
  engine::Object* goal = moveToPos.get();
  if (!moved || !goal) return;
  const float step = moveSpeed * static_cast<float>(engine().time().deltaTime);
  if (!traps::stepToward(moved->transform(), goal->transform().position(), step)) return;
  canMove = false;
  // The flag outlives this zone and a replay: the spawner starts whenever it next runs.
  NiuRouMian::canBoom = true;
  if (destroyOrNot) traps::destroyGroupOf(*moved, *this);
  object().scene().destroy(object());
}
