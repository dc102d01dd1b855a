/*
 * Answers queries on a text grid of ground cells and reports the first fault found in its data.
 */
#include "engine/core/TileGround.h"

#include <algorithm>
#include <cmath>

namespace engine {

int TileGround::columnCount() const {
  std::size_t n = 0;
  for (const auto& r : rows) n = std::max(n, r.size());
  return static_cast<int>(n);
}

bool TileGround::solid(int column, int row) const {
  if (row < 0 || row >= rowCount() || column < 0) return false;
  const std::string& r = rows[static_cast<std::size_t>(row)];
  // The column is not negative here, so the cast cannot wrap; the length test must come first
  // because rows may be short.
  return static_cast<std::size_t>(column) < r.size() && r[static_cast<std::size_t>(column)] == '#';
}

Vec2 TileGround::cellCenter(int column, int row) const {
  // Rows count downwards, hence the minus: with cellSize 2, column 1 of row 0 gives (3, -1).
  return {(static_cast<float>(column) + 0.5f) * cellSize, -(static_cast<float>(row) + 0.5f) * cellSize};
}

std::string TileGround::problem() const {
  // NaN fails every ordered comparison, so `<= 0` alone would let it through.
  if (!std::isfinite(cellSize) || cellSize <= 0.0f)
    return "cellSize must be a number above 0, not " + std::to_string(cellSize);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::string& row = rows[r];
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (row[c] == '#' || row[c] == '.') continue;
      // Where char is signed, bytes from 128 up would otherwise print as negative numbers.
      const unsigned char ch = static_cast<unsigned char>(row[c]);
      std::string shown =
          ch >= 0x20 && ch < 0x7f ? std::string("'") + row[c] + "'" : "byte " + std::to_string(ch);
      return "rows[" + std::to_string(r) + "] column " + std::to_string(c) + " is " + shown +
             "; only '#' (solid) and '.' (empty) are allowed";
    }
  }
  return {};
}

}  // namespace engine
