#pragma once
// The frame loop of a watched run (--watch, the menu's Replays panel): each picture runs as many
// fixed frames of the recording as the watcher asks (1, 2 or 4; none while paused, one for a
// step), draws only the last of them with the watcher's bar over it, and is paced to the clock
// at one picture per frame time. The watcher's keys come from the window's key events; the
// game never sees them (the input system takes only the script's controls meanwhile). When the
// recording's last frame has run, or the game quits, the end is checked and the last picture
// stays until the watcher leaves. Without a window (tests) nothing is drawn or paced, and the
// loop returns at the end.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {

class Engine;
class InputSystem;
class Renderer;
class RunWatcher;

struct WatchLoopOptions {
  /// Game seconds of every frame (the recording's --dt).
  double dt = 0.02;
  /// The recording's frames; unset: until the game quits.
  std::optional<std::uint64_t> frames;
  /// The window's renderer and the input system whose events carry the watcher's keys; both
  /// null without a window.
  Renderer* renderer = nullptr;
  InputSystem* input = nullptr;
  /// Whether the application is in the background now (unset: never): nothing runs meanwhile.
  std::function<bool()> background;
  /// Called when the run has ended with the frames run; returns "" or what differs from the
  /// recording (RecordedEnd::compare).
  std::function<std::string(std::uint64_t frames)> checkEnd;
  /// Called before each picture (tests give the watcher its commands here).
  std::function<void(RunWatcher&)> beforePicture;
};

class WatchLoop {
 public:
  /// Plays until the watcher leaves, the window is closed, or (without a window) the run ends.
  /// Returns the game frames run. `windowClosed` says whether the window was closed.
  static std::uint64_t run(Engine& engine, RunWatcher& watcher, const WatchLoopOptions& options,
                           bool* windowClosed = nullptr);
};

}  // namespace engine
