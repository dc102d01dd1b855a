#pragma once
// Turns a grid of solid cells into closed outlines: one loop per connected region of cells
// (edge neighbours; cells touching only at a corner are separate regions) and one per hole,
// each with the solid side on the left going round, straight runs merged into single edges.

#include <vector>

#include "engine/core/Math.h"

namespace engine {
class TileGround;
}

namespace engine::detail {

/// The outlines of the ground's solid cells in its object's local space (see TileGround for
/// where the grid sits), in a fixed order (by the first cell edge each loop passes).
std::vector<std::vector<Vec2>> tileOutlines(const TileGround& ground);

}  // namespace engine::detail
