/*
 * Turns a stage number into a starting state by scanning the loaded scene's objects in order and
 * copying the first match into GameController's static fields. These are written together just
 * before the success return, so a failed call leaves them as they were.
 */
#include "game/PracticeStart.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/GameController.h"
#include "game/SavePoint.h"
#include "game/StageIndex.h"

std::string PracticeStart::apply(engine::Engine& engine, int stage) {
  const std::string what = "--stage " + std::to_string(stage);
  if (stage < 1 || stage > StageIndex::kCount)
    return what + ": there is no such stage (stages are 1 to " + std::to_string(StageIndex::kCount) + ")";
  // Inactive objects count too: a stage may keep its save point switched off until it is reached.
  for (const auto& object : engine.scene().objects()) {
    const auto* save = object->getComponent<SavePoint>();
    // Matching tolerates half a unit: camPos (0, -250.3, 0) still serves stage 3.
    if (!save || StageIndex::of(save->camPos.xy()) != stage) continue;
    GameController::playerStartPoint = object->transform().position();
    GameController::camPos = save->camPos;
    GameController::hasSavedGame = true;
    return {};
  }
  return what + ": the scene has no save point for stage " + std::to_string(stage) +
         " (a SavePoint with camPos (0, " +
         std::to_string(static_cast<int>(StageIndex::cameraPoint(stage).y)) + ", 0))";
}
