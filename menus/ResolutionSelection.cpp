/*
 * Carries the screen choice between the two lists, GameController and the application services.
 * start fills the lists from GameController; update then copies them back each frame and requests
 * that mode. asked_ holds the last request that was accepted, and a screen mode that differs from
 * it was set elsewhere.
 */
#include "menus/ResolutionSelection.h"

#include <algorithm>

#include "engine/app/AppServices.h"
#include "engine/app/ScreenMode.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Dropdown.h"
#include "game/GameController.h"

bool ResolutionSelection::listsSet() {
  if (ddList && ddIsFullScreen) return true;
  // update comes here every frame, so warned_ keeps it to one warning.
  if (!warned_) {
    warned_ = true;
    engine().log().warn("ResolutionSelection on '" + object().name() +
                        "': ddList or ddIsFullScreen is not set");
  }
  return false;
}

void ResolutionSelection::start() {
  if (!listsSet()) return;
  ddList->setValue(GameController::screenResolution);
  ddIsFullScreen->setValue(GameController::isFullScreen ? 0 : 1);
}

void ResolutionSelection::adopt(const engine::ScreenRequest& mode) {
  const auto row = std::find(engine::kScreenModes.begin(), engine::kScreenModes.end(), mode.mode);
  // A mode not in kScreenModes leaves the resolution list as it is.
  if (row != engine::kScreenModes.end())
    ddList->setValue(static_cast<int>(row - engine::kScreenModes.begin()));
  ddIsFullScreen->setValue(mode.fullScreen ? 0 : 1);
}

void ResolutionSelection::update() {
  if (!listsSet()) return;
  auto* app = engine().system<engine::AppServices>();
  // Must come before the lists are read, or the request below would ask for the old mode again.
  if (app && asked_ && app->screenMode() && *app->screenMode() != *asked_) adopt(*app->screenMode());
  GameController::screenResolution = ddList->value;
  GameController::isFullScreen = ddIsFullScreen->value == 0;
  // Asked again every frame: the services change nothing while the mode stays the same.
  const std::optional<engine::ScreenMode> mode = engine::screenModeAt(ddList->value);
  if (!mode || !app) return;
  if (app->requestScreenMode(*mode, GameController::isFullScreen))
    asked_ = engine::ScreenRequest{*mode, GameController::isFullScreen};
}
