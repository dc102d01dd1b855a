#include "game/UICanvas.h"

#include "engine/app/AppServices.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/ProgramState.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/GameController.h"

void UICanvas::awake() {
  if (replayPending) {
    replayPending = false;
    GameController::isGameAlive = true;
  }
  controls = std::make_unique<PlayerInputActions>();
  auto gameplay = controls->GamePlay();
  gameplay.Replay().started.subscribe([this](const engine::CallbackContext&) { Replay(); });
  gameplay.Quit().started.subscribe([this](const engine::CallbackContext&) { QuitGame(); });
}

void UICanvas::onEnable() {
  if (controls) controls->GamePlay().Enable();
}

void UICanvas::onDisable() {
  if (controls) controls->GamePlay().Disable();
}

void UICanvas::start() {
  engine::Object* kid = object().scene().findWithTag("Player");
  GameController::playerTransform = kid ? kid->ref() : engine::ObjectRef();
}

// All in one go: the load takes effect after this frame, so every assignment after the
// request is in place before any object of the reloaded scene runs.
void UICanvas::Replay() {
  // Tweens and timelines belong to the facility, not the scene: a load alone would not end
  // a boss sequence.
  if (auto* tweens = engine().system<engine::Tweens>()) tweens->killAll();
  // The boss flags, the Kid's life and whatever else is registered for it (Scope::Replay).
  engine::ProgramState::instance().resetForReplay();
  engine().requestLoad(kGameScene);
  replayPending = true;
}

void UICanvas::QuitGame() {
  if (auto* app = engine().system<engine::AppServices>())
    app->quit();
  else
    engine().quit();
}
