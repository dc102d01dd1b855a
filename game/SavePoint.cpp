#include "game/SavePoint.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "game/GameController.h"

namespace {

bool isKid(const engine::Collider2D& c) { return c.hasObject() && c.object().compareTag("Player"); }

}  // namespace

void SavePoint::awake() {
  controls = std::make_unique<PlayerInputActions>();
  // "started" only: a held key saves once, the next save needs a new press.
  // No save from inside the pause overlay: the world is not running.
  controls->GamePlay().Save().started.subscribe([this](const engine::CallbackContext&) {
    if (!engine().worldPaused()) SaveGame();
  });
}

std::vector<SavePoint*>& SavePoint::live() {
  static std::vector<SavePoint*> points;
  return points;
}

bool SavePoint::kidInsideAny(const engine::Engine& engine) {
  return std::any_of(live().begin(), live().end(),
                     [&](const SavePoint* p) { return p->canSave && &p->engine() == &engine; });
}

void SavePoint::onEnable() {
  if (controls) controls->GamePlay().Enable();
  if (std::find(live().begin(), live().end(), this) == live().end()) live().push_back(this);
}

void SavePoint::onDisable() {
  if (controls) controls->GamePlay().Disable();
  std::erase(live(), this);
}

SavePoint::~SavePoint() { std::erase(live(), this); }

void SavePoint::onTriggerEnter(engine::Collider2D& other) {
  if (isKid(other)) canSave = true;
}

void SavePoint::onTriggerExit(engine::Collider2D& other) {
  if (isKid(other)) canSave = false;
}

void SavePoint::SaveGame() {
  if (!canSave) return;
  engine().log().write("已保存");
  if (engine::Animator* a = anim.get()) a->setTrigger("Save");
  // Where the Kid stands at the press, not where the save point stands.
  engine::Object* kid = object().scene().findWithTag("Player");
  if (!kid) return;
  GameController::playerStartPoint = kid->transform().position();
  GameController::hasSavedGame = true;
  GameController::camPos = camPos;
  ++saves;
}
