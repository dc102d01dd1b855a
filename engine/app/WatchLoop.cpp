#include "engine/app/WatchLoop.h"

#include <SDL.h>

#include "engine/app/RunWatcher.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlEventHook.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

double now() {
  static const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  return static_cast<double>(SDL_GetPerformanceCounter()) / freq;
}

// A paced loop this far behind the clock stops trying to catch up.
constexpr double kMaxLag = 0.25;

}  // namespace

std::uint64_t WatchLoop::run(Engine& engine, RunWatcher& watcher, const WatchLoopOptions& options,
                             bool* windowClosed) {
  const bool window = options.renderer != nullptr;
  bool closed = false;
  int hook = -1;
  if (window && options.input)
    hook = SdlEventHook::add(*options.input, [&watcher, &closed](const SDL_Event& e) {
      if (e.type == SDL_QUIT) closed = true;
      RunWatcher::Command c;
      if (e.type == SDL_KEYDOWN && e.key.repeat == 0 && (e.key.keysym.mod & KMOD_ALT) == 0 &&
          RunWatcher::commandOfScancode(e.key.keysym.scancode, c))
        watcher.command(c);
    });
  if (window)
    options.renderer->setOverlay(
        [&watcher](DrawContext& dc, const Letterbox& box) { watcher.paint(dc, box); });

  std::uint64_t ran = 0;
  double deadline = now();
  auto pace = [&] {
    if (!window) return;
    const double wait = deadline - now();
    if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    deadline += options.dt;
    if (now() - deadline > kMaxLag) deadline = now();
  };
  while (!closed && !watcher.leaving()) {
    if (options.beforePicture) options.beforePicture(watcher);
    if (watcher.leaving()) break;
    if (options.background && options.background()) {
      SDL_Delay(50);
      SDL_PumpEvents();
      if (options.input) options.input->frameBegin(engine);  // to notice the return
      deadline = now();
      continue;
    }
    const bool runOver = engine.quitRequested() || (options.frames && ran >= *options.frames);
    if (runOver && !watcher.atEnd()) watcher.ended(options.checkEnd ? options.checkEnd(ran) : std::string());
    if (watcher.atEnd() && !window) break;
    const int n = watcher.framesForNextPicture();
    if (n == 0) {
      // Paused or at the end: the window still answers (the watcher's keys, closing it) and
      // shows the frame as it stands, but no game frame runs.
      if (!window) {
        if (!options.beforePicture) break;  // nothing could unpause it
        continue;                           // a test's commands decide what happens next
      }
      if (options.input) options.input->frameBegin(engine);
      options.renderer->redraw(engine);
      pace();
      continue;
    }
    const double began = now();
    for (int i = 0; i < n && !engine.quitRequested(); ++i) {
      // Only the last frame of a picture is drawn.
      if (window) options.renderer->setDrawing(i == n - 1);
      engine.step(options.dt);
      ++ran;
      watcher.advanced(1);
    }
    if (window) {
      options.renderer->setDrawing(true);
      if (auto e = engine.trace().event("frametime"))
        e.num("ms", static_cast<float>((now() - began) * 1000.0));
    }
    pace();
  }
  if (window) options.renderer->setOverlay({});
  if (hook >= 0 && options.input) SdlEventHook::remove(*options.input, hook);
  if (windowClosed) *windowClosed = closed;
  return ran;
}

}  // namespace engine
