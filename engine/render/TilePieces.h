#pragma once
// Which piece of a tile set a solid ground cell shows, from its four neighbours. A set named
// "tiles/grass" has sprites "tiles/grass_top_left", "tiles/grass_fill" and so on: nine-slice
// pieces for thick ground, ledge pieces for ground one cell high, column pieces for ground one
// cell wide, and "single" for a lone cell.

#include <string>
#include <string_view>

namespace engine {

/// The piece's suffix ("top", "fill", "ledge_left", ...) for a cell with solid neighbours above,
/// below, to the left and to the right as given.
std::string_view tilePiece(bool up, bool down, bool left, bool right);

/// The sprite name of that piece in the set `prefix` ("tiles/grass" -> "tiles/grass_top").
std::string tileSprite(std::string_view prefix, bool up, bool down, bool left, bool right);

}  // namespace engine
