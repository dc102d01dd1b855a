#pragma once
// The physics settings of the game, read from assets/physics/physics.json:
//
//   {
//     "gravity": [0, -9.81],                       // units per second squared
//     "layers": {"8": "Ground", "9": "Player"},    // names of layer indices 0 to 31
//     "ignore": [["Player", "Bullet"]]             // layer pairs that never touch
//   }
//
// Every key is optional. Ignored pairs neither collide nor report triggers to each other.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Log;

struct PhysicsConfig {
  /// Where the game's settings live, relative to the assets folder.
  static constexpr std::string_view kAssetPath = "physics/physics.json";

  /// Largest gravity on either axis, in units per second squared.
  static constexpr double kMaxGravity = 10000.0;

  /// Gravity in units per second squared.
  Vec2 gravity{0.0f, -9.81f};
  /// Names of layer indices; "" leaves the engine's standing name in place.
  std::array<std::string, 32> layerNames{};
  /// For each layer, the layers it touches (bit per layer); all by default.
  std::array<std::uint32_t, 32> touches = defaultTouches();

  /// True when colliders on layers a and b may touch (0 to 31 each).
  bool collides(int a, int b) const;
  /// Makes layers a and b pass through each other (both ways).
  void ignore(int a, int b);

  /// Reads settings from JSON text (through JsonDocument). Each problem is appended to `errors`
  /// as one DataFileError line naming `source` and the JSON path ("ignore[0][1]"); the entries
  /// that are fine still apply.
  static PhysicsConfig parse(std::string_view text, std::string_view source,
                             std::vector<std::string>& errors);
  /// Reads the settings asset; a missing or damaged file gives warnings in `log` (one per
  /// problem) and defaults for what could not be read.
  static PhysicsConfig load(Log& log, std::string_view path = kAssetPath);

 private:
  static std::array<std::uint32_t, 32> defaultTouches() {
    std::array<std::uint32_t, 32> t{};
    t.fill(0xFFFFFFFFu);
    return t;
  }
};

}  // namespace engine
