// The replay as the player feels it, headless on the real game scene: from the Replay press to
// the first frame of the reloaded game scene. (The frames along each stage's route are timed by
// game_stage_routes.)
#include <benchmark/benchmark.h>

#include <sstream>

#include "bench/BenchReport.h"
#include "engine/app/Runtime.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/InputSystem.h"
#include "game/GameComponents.h"
#include "game/GameController.h"

namespace {

// The program as `snare --headless --scene 1` assembles it.
std::unique_ptr<engine::Runtime> gameScene(std::ostringstream& errors) {
  engine::RunOptions o;
  o.headless = true;
  o.sceneIndex = 1;
  auto rt = std::make_unique<engine::Runtime>(
      o, engine::GameHooks{registerGameComponents, registerGameState, {}}, errors);
  if (rt->start() != 0) return nullptr;
  rt->engine().log().setQuiet(true);
  return rt;
}

void BM_ReplayToFirstFrame(benchmark::State& state) {
  std::ostringstream errors;
  auto rt = gameScene(errors);
  if (!rt) {
    state.SkipWithError(errors.str().c_str());
    return;
  }
  engine::Engine& e = rt->engine();
  auto& input = *e.system<engine::InputSystem>();
  for (int i = 0; i < 10; ++i) e.step(0.02);
  // Moved away from its start: only a reload puts it back there.
  e.scene().find("Kid")->transform().setPosition({5, -150, 0});
  for (auto _ : state) {
    // A tap of R within one frame: the press replays, the release only cancels.
    input.scriptControl("r", true);
    input.scriptControl("r", false);
    e.step(0.02);  // the press: the replay, then the reload at the end of the frame
    e.step(0.02);  // the reloaded scene's first frame: its Starts, physics, updates
  }
  const engine::Object* kid = e.scene().find("Kid");
  if (!kid || kid->transform().position().x != -11.0f || !GameController::isGameAlive)
    state.SkipWithError("the game scene did not reload");
}
BENCHMARK(BM_ReplayToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

SNARE_BENCH_MAIN({{"BM_ReplayToFirstFrame", "ms", 2.0}})
