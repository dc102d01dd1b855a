#include "game/GameProgram.h"

#include <charconv>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/JsonText.h"
#include "engine/core/MessageText.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/GameComponents.h"
#include "game/PracticeStart.h"
#include "game/StageIndex.h"
#include "menus/ControlsSettings.h"
#include "player/input/PlayerInputActions.h"

namespace {

constexpr const char* kStage = "--stage";
constexpr const char* kDeaths = "--deaths";

// A word of the line as it stands in a message, as the engine's own options quote it.
std::string quoted(const std::string& s) { return "'" + engine::messageText(s) + "'"; }

// Digits only, 1 to the stage count; written back without leading zeros for the recording.
std::string checkStage(std::string& value) {
  int n = 0;
  const char* end = value.data() + value.size();
  const auto res = std::from_chars(value.data(), end, n);
  const bool digits = !value.empty() && value.front() != '-' && value.front() != '+';
  if (!digits || res.ec != std::errc() || res.ptr != end || n < 1 || n > StageIndex::kCount)
    return "expected a stage from 1 to " + std::to_string(StageIndex::kCount) + ", got " + quoted(value);
  value = std::to_string(n);
  return {};
}

std::string checkDeaths(std::string& value) {
  if (value.empty() || value == "-") return "expected a file to write the deaths to, got " + quoted(value);
  return {};
}

}  // namespace

std::vector<engine::ExtraOption> gameCommandLineOptions() {
  engine::ExtraOption stage;
  stage.name = kStage;
  stage.value = "N";
  stage.help = "practice start: the game scene as if saved at stage N's entry save point (1 to " +
               std::to_string(StageIndex::kCount) + ")";
  stage.after = "--scene";
  stage.check = checkStage;
  stage.startsScene = 1;  // the game scene
  stage.recorded = true;

  engine::ExtraOption deaths;
  deaths.name = kDeaths;
  deaths.value = "FILE";
  deaths.help = "write one JSON line per death of the Kid (frame, stage, place, killer) to FILE";
  deaths.after = "--list-components";
  deaths.check = checkDeaths;
  return {stage, deaths};
}

engine::StateField kidStateField() {
  return {"kid", [](engine::Engine& engine, std::string& out) {
            if (engine::Object* kid = engine.scene().findWithTag("Player"))
              engine::json::appendVec3(out, kid->transform().position());
            else
              out += "null";
          }};
}

engine::GameHooks gameHooks() {
  engine::GameHooks hooks{registerGameComponents, registerGameState, applyStoredSettings};
  hooks.options = gameCommandLineOptions();
  hooks.stateFields = {kidStateField()};
  // The Kid's action map is parsed at his build; reading it first costs the main thread nothing
  // while the scene is still being parsed. A broken map is left for the build to report.
  hooks.aheadOfBuild = [] {
    try {
      (void)PlayerInputActions::builtInData();
    } catch (const std::exception&) {
    }
  };
  // The practice start writes the save that the scene's Starts read, so it comes between the
  // load and the first frame.
  hooks.sceneLoaded = [](engine::Engine& engine, const engine::RunOptions& options) -> std::string {
    const std::optional<int> stage = practiceStage(options);
    return stage ? PracticeStart::apply(engine, *stage) : std::string();
  };
  return hooks;
}

std::optional<int> practiceStage(const engine::RunOptions& options) {
  const auto given = options.extras.find(kStage);
  if (given == options.extras.end()) return std::nullopt;
  int n = 0;
  const std::string& v = given->second;
  if (std::from_chars(v.data(), v.data() + v.size(), n).ec != std::errc()) return std::nullopt;
  return n;
}

void setPracticeStage(engine::RunOptions& options, std::optional<int> stage) {
  if (stage)
    options.extras.insert_or_assign(kStage, std::to_string(*stage));
  else
    options.extras.erase(kStage);
}

std::string deathsFile(const engine::RunOptions& options) {
  const auto given = options.extras.find(kDeaths);
  return given == options.extras.end() ? std::string() : given->second;
}
