// One resumption pass of timed routines with 10,000 routines waiting and all of them due.
#include <benchmark/benchmark.h>

#include "bench/BenchReport.h"
#include "engine/core/Engine.h"

namespace {

using namespace engine;

class Ticker : public Component {
 public:
  Routine tick() {
    for (;;) {
      ++ticks;
      co_await waitSeconds(0.0);
    }
  }
  long ticks = 0;
};

void BM_RoutineResume10k(benchmark::State& state) {
  constexpr int kRoutines = 10000;
  Engine engine;
  engine.log().setQuiet(true);
  Object& stage = engine.scene().createObject("stage");
  std::vector<Ticker*> tickers;
  for (int i = 0; i < kRoutines; ++i) {
    // Half the owners sit in a stage group, so the activity check walks a parent.
    Object& o = engine.scene().createObject("o", i % 2 ? &stage : nullptr);
    tickers.push_back(&o.addComponent<Ticker>());
  }
  engine.scene().finishBuild();
  for (Ticker* t : tickers) t->startRoutine(t->tick());
  RoutineScheduler& routines = engine.routines();
  double now = 0.0;
  std::uint64_t frame = 0;
  for (auto _ : state) {
    now += 0.02;
    routines.resume(now, ++frame);
  }
  if (routines.size() != kRoutines || tickers.front()->ticks != static_cast<long>(state.iterations()) + 1)
    state.SkipWithError("routines did not resume every pass");
  state.SetItemsProcessed(state.iterations() * kRoutines);
}
BENCHMARK(BM_RoutineResume10k)->Unit(benchmark::kMicrosecond);

}  // namespace

SNARE_BENCH_MAIN({{"BM_RoutineResume10k", "ms", 1.0}})
