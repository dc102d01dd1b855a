#include "menus/ResolutionSelection.h"

#include "engine/app/AppServices.h"
#include "engine/app/ScreenMode.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Dropdown.h"
#include "game/GameController.h"

bool ResolutionSelection::listsSet() {
  if (ddList && ddIsFullScreen) return true;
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

void ResolutionSelection::update() {
  if (!listsSet()) return;
  GameController::screenResolution = ddList->value;
  GameController::isFullScreen = ddIsFullScreen->value == 0;
  // Asked again every frame: the services change nothing while the mode stays the same.
  const std::optional<engine::ScreenMode> mode = engine::screenModeAt(ddList->value);
  if (!mode) return;
  if (auto* app = engine().system<engine::AppServices>())
    app->requestScreenMode(*mode, GameController::isFullScreen);
}
