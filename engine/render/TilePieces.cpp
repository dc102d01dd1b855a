/*
 * Names a cell's tile piece by branching on the neighbour above, then below, then the sides; the
 * sixteen combinations give sixteen different names.
 */
#include "engine/render/TilePieces.h"

namespace engine {

std::string_view tilePiece(bool up, bool down, bool left, bool right) {
  if (!up) {
    if (down) {  // the surface of thick ground
      if (left && right) return "top";
      // Ground only to the right makes this cell the left end, so the names read opposite to the
      // neighbour, here and in the groups below.
      if (right) return "top_left";
      if (left) return "top_right";
      return "column_top";
    }
    // Ground one cell high.
    if (left && right) return "ledge_mid";
    if (right) return "ledge_left";
    if (left) return "ledge_right";
    return "single";
  }
  if (down) {
    if (left && right) return "fill";
    if (right) return "left";
    if (left) return "right";
    return "column_mid";
  }
  // The underside.
  if (left && right) return "bottom";
  if (right) return "bottom_left";
  if (left) return "bottom_right";
  return "column_bottom";
}

std::string tileSprite(std::string_view prefix, bool up, bool down, bool left, bool right) {
  std::string name(prefix);
  name += '_';
  name += tilePiece(up, down, left, right);
  return name;
}

}  // namespace engine
