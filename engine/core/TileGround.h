#pragma once
// Ground laid out as a grid of square cells, written as text rows. This is data only: the
// physics world turns the solid cells into merged colliders (outlines, so that a body sliding
// along a floor or a wall never catches on the seams between cells) and the drawing picks a
// sprite for each solid cell.
//
// Placement: the object's position is the top-left corner of the grid. Column c spans local x
// from c * cellSize to (c + 1) * cellSize; row r (counted from the top) spans local y from
// -(r + 1) * cellSize to -r * cellSize. The object's rotation and scale apply as usual.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class TileGround : public Component {
 public:
  /// The grid, top row first: '#' is a solid cell, '.' an empty one. Rows may differ in length;
  /// cells past the end of a row are empty.
  std::vector<std::string> rows;
  /// Side of one square cell, in world units before the object's scale; must be above 0.
  float cellSize = 1.0f;
  /// Sprite-name prefix for drawing the solid cells, e.g. "tiles/ground".
  std::string sprites;

  /// Number of rows.
  int rowCount() const { return static_cast<int>(rows.size()); }
  /// Length of the longest row, in cells.
  int columnCount() const;
  /// True for a '#' cell; false for anything else and for cells outside the grid.
  bool solid(int column, int row) const;
  /// Centre of a cell in the object's local space (world units before scale).
  Vec2 cellCenter(int column, int row) const;
  /// What is wrong with the grid (a bad cell size, a character other than '#' or '.', naming
  /// its row and column), or "" when it is valid. Bad characters count as empty cells.
  std::string problem() const;
};

}  // namespace engine
