// Fuzzes the scene loader with the real game's components: any text must either load or fail
// with a SceneError; what loads must build, come to life and run a few frames of the game (its
// physics, traps, bosses and the Kid) and go away again, without a fault. The seeds are the
// game's own scenes and templates, so mutations reach every field the game registers.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/app/Runtime.h"
#include "engine/core/Engine.h"
#include "engine/core/ProgramState.h"
#include "engine/core/SceneError.h"
#include "engine/core/SceneFile.h"
#include "game/GameComponents.h"

namespace {

// One program as the game assembles it, headless, without the scene list: a stand-in scene is
// loaded at start and each input replaces it.
std::unique_ptr<engine::Runtime> startGame(std::ostream& errors) {
  engine::RunOptions o;
  o.headless = true;
  o.sceneFile = std::string(SNARE_SOURCE_DIR) + "/tests/fixtures/game/menu_stub.json";
  auto runtime = std::make_unique<engine::Runtime>(
      o, engine::GameHooks{registerGameComponents, registerGameState, {}}, errors);
  runtime->sceneList.clear();
  if (runtime->start() != 0) return nullptr;
  runtime->engine().log().setQuiet(true);
  return runtime;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One program for the whole session (starting one also registers the components and names
  // the layers the parse needs); each input gets a fresh scene and fresh game-wide state, as
  // a load from the menu would.
  static std::ostringstream errors;
  static const std::unique_ptr<engine::Runtime> runtime = startGame(errors);
  if (!runtime) __builtin_trap();  // the stand-in scene must always start
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::shared_ptr<const engine::SceneFile> file;
  try {
    file = engine::SceneFile::parse(text, "fuzz.json");
  } catch (const engine::SceneError&) {
    return 0;
  }
  engine::ProgramState::instance().resetAll();
  engine::Engine& e = runtime->engine();
  e.setScenes({[file](engine::Scene& s) { file->build(s); }});
  e.loadSceneNow(0);
  for (int i = 0; i < 5; ++i) e.step(0.02);
  // A reload, as a replay does; then an empty scene, so nothing of this input stays behind.
  e.requestLoad(0);
  e.step(0.02);
  e.setScenes({[](engine::Scene&) {}});
  e.loadSceneNow(0);
  return 0;
}
