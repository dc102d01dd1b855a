// The whole game played headless along the recorded run tests/runs/full-game.input: from the
// menu's first frame, Start pressed, through all seven stages to the congratulation banner.
// Each play is timed end to end, from the program's start (the menu scene's load) to its last
// frame, as `snare --headless` would play it; the run is the same every time, so of several
// plays the fastest is kept, the others having been slowed by the machine's other work.
//
// The figures: frames of game simulated per second of wall time, and the play's wall time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/RecordedRun.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace {

constexpr double kDt = 0.02;
// Plays of the run; the fastest one gives the figures.
constexpr int kPlays = 3;
// A busiest frame of a boss fight is held to 0.5 ms (bench_game_stage5, bench_game_final_battle),
// so a whole run, mostly quieter frames, should average no worse: 2000 frames a second. That
// is 40 times real time (50 frames a second), leaving all but 1/40 of a window's frame to
// drawing, and it keeps a replay of the whole game, as the recorded-run tests play it, to
// seconds.
constexpr double kTargetFps = 2000;

struct Results {
  double bestSeconds = 0;    // the fastest play's wall time
  std::uint64_t frames = 0;  // frames each play ran
  std::string failure;       // why the case could not run ("" when it could)
};
Results results;

const snare_bench::RecordedRun& fullRun() {
  static const snare_bench::RecordedRun run = [] {
    snare_bench::RecordedRun r(snare_bench::RecordedRun::inTree("full-game.input"));
    r.require(0, std::nullopt, kDt);
    return r;
  }();
  return run;
}

// "" when the play ended as the run does: the banner up and the Kid alive.
std::string checkEnd(snare_bench::Play& play) {
  engine::Engine& e = play.engine();
  if (std::string line = play.scriptFailure(); !line.empty()) return "the run's input did not play: " + line;
  const engine::Object* banner = e.scene().find("Congratulations");
  if (!banner) return "no object named Congratulations in the scene at the end of the run";
  if (!banner->activeInHierarchy()) return "the run ended without the Congratulations banner shown";
  if (!snare_bench::kidAlive(e)) return "the run ended with the Kid dead";
  return "";
}

void BM_FullGameRun(benchmark::State& state) {
  const snare_bench::RecordedRun& run = fullRun();
  const std::uint64_t frames = run.frames();
  std::unique_ptr<snare_bench::Play> play;
  for (auto _ : state) {
    // The play before goes untimed: ending a program is not part of playing it.
    play.reset();
    const auto t0 = std::chrono::steady_clock::now();
    if (std::string why = run.restart(play); !why.empty()) {
      results.failure = why;
      state.SkipWithError(results.failure.c_str());
      break;
    }
    engine::Engine& e = play->engine();
    std::uint64_t n = 0;
    while (n < frames && !e.quitRequested()) {
      e.step(kDt);
      ++n;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(seconds);
    std::string why = n < frames
                          ? "the game quit at frame " + std::to_string(n) + " of " + std::to_string(frames)
                          : checkEnd(*play);
    if (!why.empty()) {
      results.failure = why;
      state.SkipWithError(results.failure.c_str());
      break;
    }
    results.frames = n;
    results.bestSeconds = results.bestSeconds == 0 ? seconds : std::min(results.bestSeconds, seconds);
  }
  if (results.failure.empty() && results.frames > 0)
    state.counters["fps"] = static_cast<double>(results.frames) / results.bestSeconds;
}
// One iteration is one whole play.
BENCHMARK(BM_FullGameRun)->Iterations(kPlays)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

// The figures come from the fastest play, so they are printed once all have run.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!results.failure.empty()) {
    std::printf("full_game_run_fps: FAILED (%s)\n", results.failure.c_str());
    std::printf("full_game_run_seconds: FAILED (%s)\n", results.failure.c_str());
    return 1;
  }
  if (results.frames == 0) return 0;  // filtered out: nothing measured
  // The wall time the fps target allows for this run's length.
  const double targetSeconds = static_cast<double>(results.frames) / kTargetFps;
  std::printf("full_game_run_fps: %.4g fps (target %.4g fps)\n",
              static_cast<double>(results.frames) / results.bestSeconds, kTargetFps);
  std::printf("full_game_run_seconds: %.4g s (target %.4g s)\n", results.bestSeconds, targetSeconds);
  return 0;
}
