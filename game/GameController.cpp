#include "game/GameController.h"

#include "engine/core/JsonText.h"
#include "engine/core/Object.h"
#include "engine/core/ProgramState.h"

void GameController::registerState() {
  auto& s = engine::ProgramState::instance();
  s.addBool("isGameAlive", &isGameAlive, true);
  // Nothing ever fills the shake slot; it is listed so the dump shows the whole record.
  s.add("camShake", [](std::string& out) { out += "null"; }, [] { camShake.reset(); });
  s.addVec3("playerStartPoint", &playerStartPoint, {0, 0, 0});
  s.addVec3("camPos", &camPos, {0, -150, 0});
  s.addBool("hasSavedGame", &hasSavedGame, false);
  s.add(
      "playerTransform",
      [](std::string& out) {
        if (engine::Object* kid = playerTransform.get())
          engine::json::appendString(out, kid->name());
        else
          out += "null";
      },
      [] { playerTransform.reset(); });
  s.addBool("CenterGodEyeCanBomb", &CenterGodEyeCanBomb, false);
  s.addInt("screenResolution", &screenResolution, 2);
  s.addBool("isFullScreen", &isFullScreen, true);
}
