#pragma once
// Named object layers (up to 32). Physics filters collisions and ray casts by layer masks.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// A set of layers, one bit per layer index.
struct LayerMask {
  std::uint32_t bits = 0;
  constexpr bool contains(int layer) const { return layer >= 0 && layer < 32 && ((bits >> layer) & 1u); }
  static constexpr LayerMask all() { return {0xFFFFFFFFu}; }
};

class Layers {
 public:
  /// The index of a layer name, or -1 when there is no such layer.
  static int index(std::string_view name);
  /// The name of a layer index ("" when unnamed).
  static const std::string& name(int index);
  /// Names a layer; the game's layer table does this at start-up.
  static void define(int index, std::string name);
  /// A mask of the named layers; unknown names are left out.
  static LayerMask mask(std::initializer_list<std::string_view> names);

  /// Notes that the file the game's layer names come from could not be read ("" when it was),
  /// so an unknown layer can name the cause.
  static void noteUnreadNames(std::string file);
  /// What an "unknown layer" message adds: " (the game's layer names come from FILE, which
  /// could not be read)", or "" while the names were read.
  static std::string unknownHint();
};

}  // namespace engine
