// The cost of one frame along each stage's recorded route (tests/runs/stageN.input), headless:
// the frames a player plays there, traps springing and bosses throwing, from the stage's save
// point to its exit. Each route is played as the program plays it (its practice start applied,
// the program-wide state as a launch finds it) and must end with the Kid alive, else the stage
// prints FAILED: a dead Kid's frames are cheap and would flatter the figures. Every frame keeps
// its best time over a few plays (the run is the same each time), and each stage prints the
// median and the worst of them. Between frames the loader threads get what is left of the
// frame's time, as in a paced run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/BusiestFrames.h"
#include "bench/RecordedRun.h"

namespace {

constexpr int kStages = 7;
constexpr int kPlays = 3;
constexpr double kTargetMs = 0.5;

struct StageFrames {
  snare_bench::RecordedRun run;
  std::vector<double> best;  // per frame of the route, its best time in seconds
  std::string failure;       // why the stage could not be measured ("" when it could)
};

std::vector<StageFrames>& stages() {
  static std::vector<StageFrames> all = [] {
    std::vector<StageFrames> s;
    for (int n = 1; n <= kStages; ++n) {
      snare_bench::RecordedRun run(snare_bench::RecordedRun::inTree("stage" + std::to_string(n) + ".input"));
      run.require(1, n, 0.02);
      s.push_back({std::move(run), {}, ""});
    }
    return s;
  }();
  return all;
}

// One iteration is one frame of the route; the plays are started between them, untimed.
void timeRoute(benchmark::State& state, StageFrames& stage) {
  const auto frames = static_cast<std::size_t>(stage.run.frames());
  std::unique_ptr<snare_bench::Play> play;
  std::size_t k = frames;  // frame the next iteration runs; `frames`: a new play
  auto fail = [&](const std::string& why) {
    stage.failure = why;
    state.SkipWithError(why.c_str());
  };
  for (auto _ : state) {
    if (k == frames) {
      if (play && !snare_bench::kidAlive(play->engine())) {
        fail("the Kid did not live through the route");
        break;
      }
      if (std::string why = stage.run.restart(play); !why.empty()) {
        fail(why);
        break;
      }
      k = 0;
    }
    const auto t0 = std::chrono::steady_clock::now();
    play->engine().step(stage.run.options().dt);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(seconds);
    // A real run is paced at its frame time, so the loader threads (stage 6's video is opened
    // ahead once the view gets there) have the rest of each frame to themselves. Back to back,
    // the frames here would leave them none and a switch-on would wait for work a player never
    // waits for. So, untimed, they get what this frame left of its time, and no more.
    play->letLoadersRun(t0 + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                 std::chrono::duration<double>(stage.run.options().dt)));
    if (stage.best.size() <= k)
      stage.best.push_back(seconds);
    else
      stage.best[k] = std::min(stage.best[k], seconds);
    ++k;
  }
  if (stage.failure.empty() && play && !snare_bench::kidAlive(play->engine()))
    fail("the Kid did not live through the route");
  if (stage.failure.empty())
    if (std::string why = play ? play->scriptFailure() : ""; !why.empty())
      fail("a line of the run failed: " + why);
}

}  // namespace

// Cases are made here, not with BENCHMARK: their length is each route's own frame count.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (int n = 1; n <= kStages; ++n) {
    StageFrames& s = stages()[static_cast<std::size_t>(n - 1)];
    const auto iterations = static_cast<benchmark::IterationCount>(
        s.run.error().empty() ? static_cast<std::uint64_t>(kPlays) * s.run.frames() : 1);
    benchmark::RegisterBenchmark(("BM_Stage" + std::to_string(n) + "Route").c_str(),
                                 [&s](benchmark::State& st) {
                                   if (!s.run.error().empty()) {
                                     s.failure = s.run.error();
                                     st.SkipWithError(s.failure.c_str());
                                     for (auto _ : st) {
                                     }
                                     return;
                                   }
                                   timeRoute(st, s);
                                 })
        ->Iterations(iterations)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  bool failed = false;
  for (int n = 1; n <= kStages; ++n) {
    const StageFrames& s = stages()[static_cast<std::size_t>(n - 1)];
    const std::string name = "stage" + std::to_string(n) + "_route_frame";
    if (!s.failure.empty() || s.best.empty()) {
      snare_bench::printFramesFailed(name, s.failure.empty() ? "nothing was timed" : s.failure);
      failed = true;
      continue;
    }
    const auto worst = std::max_element(s.best.begin(), s.best.end());
    snare_bench::printFrameFigures(name, s.best, kTargetMs,
                                   " at frame " + std::to_string(worst - s.best.begin()));
  }
  std::fflush(stdout);
  return failed ? 1 : 0;
}
