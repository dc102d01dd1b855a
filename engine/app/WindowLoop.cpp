#include "engine/app/WindowLoop.h"

#include <SDL2/SDL_timer.h>

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

namespace {

double now() {
  static const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  return static_cast<double>(SDL_GetPerformanceCounter()) / freq;
}

void sleepFor(double seconds) {
  if (seconds > 0.0) SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

// Frames shorter than this sleep the rest, so a display without vsync does not spin a core.
constexpr double kMinFrame = 1.0 / 240.0;
// A paced loop this far behind the clock stops trying to catch up.
constexpr double kMaxLag = 0.25;

}  // namespace

std::uint64_t WindowLoop::run(Engine& engine, const WindowLoopOptions& options) {
  std::uint64_t n = 0;
  double last = now();
  double deadline = last;
  while (!engine.quitRequested() && (!options.frames || n < *options.frames)) {
    if (options.paused && options.paused()) {
      if (options.waitWhilePaused)
        options.waitWhilePaused();
      else
        SDL_Delay(50);
      // Time spent in the background is not game time.
      last = now();
      deadline = last;
      continue;
    }
    double dt = 0.0;
    if (options.fixedDt) {
      dt = *options.fixedDt;
      sleepFor(deadline - now());
      deadline += dt;
      if (now() - deadline > kMaxLag) deadline = now();
    } else {
      double t = now();
      // The first frame has no frame before it to be short: it is drawn at once.
      if (n > 0 && t - last < kMinFrame) {
        sleepFor(kMinFrame - (t - last));
        t = now();
      }
      dt = std::clamp(t - last, kMinFrame, options.maxDt);
      last = t;
    }
    const double began = now();
    engine.step(dt);
    // What the player waits for: the whole frame, drawing and presenting included. Window runs
    // only, so headless traces stay the same on every machine.
    if (auto e = engine.trace().event("frametime")) e.num("ms", static_cast<float>((now() - began) * 1000.0));
    ++n;
  }
  return n;
}

}  // namespace engine
