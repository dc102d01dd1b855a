#pragma once
// The practice start (--stage N): the game scene begins as if the player had saved at stage
// N's entry save point. The save point is found in the loaded scene itself, as the first
// SavePoint (in scene order) whose camera point is stage N's, so the start follows the stage
// when it is laid out again. The Kid starts on that save point's position.

#include <string>

namespace engine {
class Engine;
}

class PracticeStart {
 public:
  PracticeStart() = delete;

  /// Writes playerStartPoint, camPos and hasSavedGame for stage `stage` (1 to 7) from the
  /// scene that has just been loaded, before any of its Starts run. Returns "" or one line
  /// saying what is wrong (no such stage, no save point for it in this scene).
  static std::string apply(engine::Engine& engine, int stage);
};
