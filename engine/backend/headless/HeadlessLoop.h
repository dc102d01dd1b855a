#pragma once
// The headless frame loop: no window, no clock. Every frame advances the game by the same
// number of seconds, so a run with the same arguments does the same thing every time.

#include <cstdint>
#include <optional>

namespace engine {

class Engine;

class HeadlessLoop {
 public:
  /// Runs frames of exactly `dt` game seconds until `frames` have run (unset: until the game
  /// quits). A quit request ends the run after the frame that made it. Returns the frames run.
  static std::uint64_t run(Engine& engine, double dt, std::optional<std::uint64_t> frames);
};

}  // namespace engine
