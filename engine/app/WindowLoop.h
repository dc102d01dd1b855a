#pragma once
// The frame loop with a window: frames follow the clock. Normally each frame advances the game
// by the time the last one took (capped, so a stall slows the game rather than letting it
// jump); with a fixed frame time (an input script played back, or --dt) every frame advances by
// exactly that and frames are paced to the clock, so frame N means the same as headless.
// While the application is paused (in the background) no frame runs.
// Each frame is traced as "frametime" {"ms"}: its wall time from the start of its update to the
// end of its present, so tools can time the frames a player feels from outside.

#include <cstdint>
#include <functional>
#include <optional>

namespace engine {

class Engine;

struct WindowLoopOptions {
  /// Frames to run; unset: until the game quits.
  std::optional<std::uint64_t> frames;
  /// Game seconds of every frame, paced to the clock; unset: the measured frame time.
  std::optional<double> fixedDt;
  /// The most game time one measured frame may advance, seconds.
  double maxDt = 0.1;
  /// Whether the application is paused now (unset: never).
  std::function<bool()> paused;
  /// Waits a little for the application to resume while paused (unset: sleeps 50 ms).
  std::function<void()> waitWhilePaused;
};

class WindowLoop {
 public:
  /// Runs frames until `options.frames` have run or the game quits. Returns the frames run.
  static std::uint64_t run(Engine& engine, const WindowLoopOptions& options);
};

}  // namespace engine
