#include "engine/physics/detail/TileOutline.h"

#include <array>

#include "engine/core/TileGround.h"

namespace engine::detail {

namespace {

struct Edge {
  int x0, y0, x1, y1;  // lattice corners, y up (row r spans y from -r-1 to -r)
  bool used = false;
};

int direction(const Edge& e) {
  // 0 right, 1 up, 2 left, 3 down: counter-clockwise order, so a left turn is +1.
  if (e.x1 > e.x0) return 0;
  if (e.y1 > e.y0) return 1;
  if (e.x1 < e.x0) return 2;
  return 3;
}

}  // namespace

std::vector<std::vector<Vec2>> tileOutlines(const TileGround& ground) {
  const int cols = ground.columnCount();
  const int rows = ground.rowCount();
  std::vector<Edge> edges;
  // Each lattice corner starts at most two boundary edges (two at a corner-touch).
  const int cornersX = cols + 1;
  auto cornerIndex = [&](int x, int y) {
    return static_cast<std::size_t>(-y) * static_cast<std::size_t>(cornersX) + static_cast<std::size_t>(x);
  };
  std::vector<std::array<int, 2>> outgoing(
      static_cast<std::size_t>(cornersX) * static_cast<std::size_t>(rows + 1), {-1, -1});
  auto addEdge = [&](int x0, int y0, int x1, int y1) {
    const int id = static_cast<int>(edges.size());
    edges.push_back({x0, y0, x1, y1});
    auto& slot = outgoing[cornerIndex(x0, y0)];
    (slot[0] < 0 ? slot[0] : slot[1]) = id;
  };
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      if (!ground.solid(c, r)) continue;
      const int top = -r;
      const int bottom = -r - 1;
      // Solid on the left going round: bottom edge rightwards, right edge up, and so on.
      if (!ground.solid(c, r + 1)) addEdge(c, bottom, c + 1, bottom);
      if (!ground.solid(c + 1, r)) addEdge(c + 1, bottom, c + 1, top);
      if (!ground.solid(c, r - 1)) addEdge(c + 1, top, c, top);
      if (!ground.solid(c - 1, r)) addEdge(c, top, c, bottom);
    }
  }

  std::vector<std::vector<Vec2>> loops;
  const float size = ground.cellSize;
  for (std::size_t first = 0; first < edges.size(); ++first) {
    if (edges[first].used) continue;
    std::vector<const Edge*> path;
    int cur = static_cast<int>(first);
    while (cur >= 0 && !edges[static_cast<std::size_t>(cur)].used) {
      Edge& e = edges[static_cast<std::size_t>(cur)];
      e.used = true;
      path.push_back(&e);
      const auto& next = outgoing[cornerIndex(e.x1, e.y1)];
      int pick = next[0];
      if (next[1] >= 0) {
        // Corner-touch: turning left keeps to the region this edge belongs to.
        const int want = (direction(e) + 1) % 4;
        if (direction(edges[static_cast<std::size_t>(next[1])]) == want) pick = next[1];
      }
      cur = pick;
    }
    // Keep only the corners where the outline turns.
    std::vector<Vec2> loop;
    const std::size_t n = path.size();
    for (std::size_t i = 0; i < n; ++i) {
      const Edge* prev = path[(i + n - 1) % n];
      if (direction(*prev) == direction(*path[i])) continue;
      loop.push_back({static_cast<float>(path[i]->x0) * size, static_cast<float>(path[i]->y0) * size});
    }
    if (loop.size() >= 4) loops.push_back(std::move(loop));
  }
  return loops;
}

}  // namespace engine::detail
