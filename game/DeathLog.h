#pragma once
// Where the Kid died, for the stage designer's death map (tools/deathmap): with --deaths FILE
// every kill writes one JSON line {"frame", "stage", "x", "y", "by"} to FILE as it happens:
// the frame, the stage the view stood on, the Kid's world position at that moment and the name
// of the object whose touch killed it. Nothing is written, and nothing costs, without the option;
// the trace and the state dump do not change with it.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/OutputFile.h"

namespace engine {
class Engine;
}

class DeathLog {
 public:
  DeathLog() = delete;

  /// One death.
  struct Death {
    std::uint64_t frame = 0;  ///< frame index of the run, from 0
    int stage = 0;            ///< the stage the view stood on, 1 to 7 (0: no stage's point)
    engine::Vec2 at;          ///< the Kid's world position, world units
    std::string by;           ///< the name of the object whose touch killed the Kid
  };

  /// Starts writing to `path` (created or emptied). Returns false, saying why in `error`, when
  /// it cannot be written.
  static bool open(const std::string& path, std::string& error);
  /// Stops writing. Returns false, saying why in `error`, when a line could not be written
  /// whole (a full disk); the cut-short file is then removed.
  static bool close(std::string& error);
  static bool isOpen();

  /// The death of the Kid at `at` by `killer`, in the engine's current frame and on the stage
  /// of the camera rig (the object tagged "CameraFollow"). Written at once when open.
  static void record(engine::Engine& engine, engine::Vec2 at, std::string_view killer);

  /// The JSON line of a death, without the line break.
  static std::string line(const Death& death);

 private:
  static engine::OutputFile& file();
};
