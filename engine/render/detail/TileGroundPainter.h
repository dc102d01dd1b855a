#pragma once
// Draws the tiled ground of a scene: each solid cell shows the tile piece its neighbours call for
// (see TilePieces.h), worked out once per grid and kept until the grid changes.

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/TileGround.h"

namespace engine {
class DrawContext;
class Object;
}  // namespace engine

namespace engine::detail {

class TileGroundPainter {
 public:
  /// Starts drawing the object's ground, if it has one (called as objects become active).
  void track(Object& object);
  void clear() { grounds_.clear(); }
  void draw(DrawContext& dc);

 private:
  struct Cell {
    int column;
    int row;
    std::string sprite;
  };
  struct Ground {
    ComponentRef<TileGround> ground;
    std::vector<std::string> rows;  // the grid the cells were worked out for
    std::string prefix;
    std::vector<Cell> cells;
  };
  static void rebuild(Ground& g);

  std::vector<Ground> grounds_;
};

}  // namespace engine::detail
