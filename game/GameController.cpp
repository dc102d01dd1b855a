/*
 * Enters each field of the record in the program-wide state by name and address, which stays valid
 * for the whole run because the fields are static.
 */
#include "game/GameController.h"

#include "engine/core/JsonText.h"
#include "engine/core/Object.h"
#include "engine/core/ProgramState.h"

void GameController::registerState() {
  using Scope = engine::ProgramState::Scope;
  auto& s = engine::ProgramState::instance();
  // Replay scope marks the two flags a replay sets anew; the entries without it outlast one.
  s.addBool("isGameAlive", &isGameAlive, Scope::Replay);
  // Nothing ever fills the shake slot; it is listed so the dump shows the whole record.
  s.addValue("camShake", &camShake, [](std::string& out) { out += "null"; });
  s.addVec3("playerStartPoint", &playerStartPoint);
  s.addVec3("camPos", &camPos);
  s.addBool("hasSavedGame", &hasSavedGame);
  // The handle is resolved inside the writer, so a destroyed Kid prints as null.
  s.addValue("playerTransform", &playerTransform, [](std::string& out) {
    if (engine::Object* kid = playerTransform.get())
      engine::json::appendString(out, kid->name());
    else
      out += "null";
  });
  s.addBool("CenterGodEyeCanBomb", &CenterGodEyeCanBomb, Scope::Replay);
  s.addInt("screenResolution", &screenResolution);
  s.addBool("isFullScreen", &isFullScreen);
}
