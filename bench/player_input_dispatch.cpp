// One key event reaching 50 enabled copies of the Kid's action map: Z, which feeds Attack and
// Save in every copy, so each press or release brings 100 actions' notifications.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/BenchReport.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "player/input/PlayerInputActions.h"

namespace {

using namespace engine;

constexpr int kCopies = 50;

// The engine, the input system and 50 enabled copies whose handlers store what they hear, as
// the game's components do.
struct Rig {
  Rig() {
    engine.log().setQuiet(true);
    input = &engine.addSystem(std::make_unique<InputSystem>(InputSystem::Options{false}));
    for (int i = 0; i < kCopies; ++i) {
      auto& c = copies.emplace_back(std::make_unique<PlayerInputActions>());
      auto store = [this](const CallbackContext& ctx) { sink += ctx.readFloat(); };
      for (InputAction* a : c->GetEnumerator()) {
        a->started.subscribe(store);
        a->performed.subscribe(store);
        a->canceled.subscribe(store);
      }
      c->GamePlay().Enable();
    }
  }
  Engine engine;
  InputSystem* input = nullptr;
  std::vector<std::unique_ptr<PlayerInputActions>> copies;
  float sink = 0.0f;
};

// The whole path: an SDL key event polled at the start of a frame and dispatched.
void BM_KeyEventTo50Copies(benchmark::State& state) {
  Rig rig;
  SDL_Event e{};
  e.key.keysym.scancode = SDL_SCANCODE_Z;
  bool down = false;
  for (auto _ : state) {
    down = !down;
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    SDL_PushEvent(&e);
    rig.input->frameBegin(rig.engine);
  }
  benchmark::DoNotOptimize(rig.sink);
  if (!rig.copies.front()->GamePlay().Attack().enabled()) state.SkipWithError("copies not enabled");
}
BENCHMARK(BM_KeyEventTo50Copies);

// The device layer alone: one key change and its notifications, no SDL queue.
void BM_KeyChangeTo50Copies(benchmark::State& state) {
  Rig rig;
  bool down = false;
  for (auto _ : state) {
    down = !down;
    rig.input->devices().setKey(Key::Z, down);
  }
  benchmark::DoNotOptimize(rig.sink);
}
BENCHMARK(BM_KeyChangeTo50Copies);

}  // namespace

SNARE_BENCH_MAIN({{"BM_KeyEventTo50Copies", "us", 50.0}, {"BM_KeyChangeTo50Copies", "us", 50.0}})
