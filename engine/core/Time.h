#pragma once
// Game time. Behaviours take all time from here and never read a clock.

#include <cstdint>

namespace engine {

struct Time {
  /// Game seconds at the start of the current frame (0 in the first frame).
  double time = 0.0;
  /// Seconds this frame advances the game by.
  double deltaTime = 0.02;
  /// Seconds of one physics step (50 Hz).
  double fixedDeltaTime = 0.02;
  /// Index of the current frame, from 0.
  std::uint64_t frame = 0;
  /// True while fixedUpdate callbacks and the physics step run.
  bool inFixedStep = false;
};

}  // namespace engine
