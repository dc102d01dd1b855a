// The replay as the player feels it, and the cost of one frame of stage 1, both headless on the
// real game scene: from the Replay press to the first frame of the reloaded game scene, and one
// whole frame with the Kid running.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchReport.h"
#include "engine/app/CommandLine.h"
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

// The recorded route through stage 1 (the headless run its header names), so the frames timed
// are the frames a player plays: traps springing, fruit falling, the figures, the barrage.
std::unique_ptr<engine::Runtime> stage1Route(std::ostringstream& errors, int& frames) {
  const std::string path = std::string(SNARE_SOURCE_DIR) + "/tests/runs/stage1.input";
  std::ifstream file(path);
  std::string header;
  std::getline(file, header);
  const std::string mark = "# snare: ";
  if (header.rfind(mark, 0) != 0) {
    errors << path << ": the first line does not say how the run is started";
    return nullptr;
  }
  std::vector<std::string> args;
  std::istringstream words(header.substr(mark.size()));
  for (std::string w; words >> w;) args.push_back(w);
  engine::CommandLineResult parsed = engine::CommandLine::parse(args);
  if (!parsed.ok()) {
    errors << path << ": " << parsed.error;
    return nullptr;
  }
  engine::RunOptions o = parsed.options;
  o.headless = true;
  o.inputFile = path;
  frames = static_cast<int>(o.frames.value_or(0));
  auto rt = std::make_unique<engine::Runtime>(
      o, engine::GameHooks{registerGameComponents, registerGameState, {}}, errors);
  if (rt->start() != 0) return nullptr;
  rt->engine().log().setQuiet(true);
  return rt;
}

void BM_Stage1Frame(benchmark::State& state) {
  std::ostringstream errors;
  std::unique_ptr<engine::Runtime> rt;
  int frame = 0;
  int routeFrames = 0;
  for (auto _ : state) {
    if (!rt || frame >= routeFrames) {
      // A new run of the route; building it is not a frame.
      state.PauseTiming();
      if (rt && !rt->engine().scene().find("Kid")) {
        state.SkipWithError("the Kid did not live through the route");
        break;
      }
      rt = stage1Route(errors, routeFrames);
      frame = 0;
      state.ResumeTiming();
      if (!rt) {
        state.SkipWithError(errors.str().c_str());
        break;
      }
    }
    rt->engine().step(0.02);
    ++frame;
  }
}
BENCHMARK(BM_Stage1Frame)->Unit(benchmark::kMicrosecond);

}  // namespace

SNARE_BENCH_MAIN({{"BM_ReplayToFirstFrame", "ms", 2.0}, {"BM_Stage1Frame", "ms", 0.2}})
