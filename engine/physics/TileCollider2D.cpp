/*
 * Turns the TileGround on the same object into closed chains, one per outline loop, shifted by the
 * offset. The world asks shapeFieldsChanged whether the grid changed and outline for the shapes;
 * both look the ground up afresh, so no pointer to it is kept.
 */
#include "engine/physics/TileCollider2D.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/TileGround.h"
#include "engine/physics/detail/TileOutline.h"

namespace engine {

TileGround* TileCollider2D::ground() const {
  return hasObject() ? object().getComponent<TileGround>() : nullptr;
}

void TileCollider2D::outline(std::vector<ColliderOutline>& out, std::string& problem) const {
  const TileGround* g = ground();
  if (!g) {
    problem = "needs a TileGround on the same object";
    return;
  }
  // A NaN would pass the <= 0 test, so finiteness is checked on its own.
  if (!std::isfinite(g->cellSize) || g->cellSize <= 0.0f) {
    problem = "TileGround " + g->problem();
    return;
  }
  for (auto& loop : detail::tileOutlines(*g)) {
    ColliderOutline o;
    o.chain = true;
    o.points.reserve(loop.size());
    for (Vec2 p : loop) o.points.push_back(p + offset);
    out.push_back(std::move(o));
  }
}

std::string TileCollider2D::warning() const {
  const TileGround* g = ground();
  return g ? g->problem() : std::string();
}

bool TileCollider2D::shapeFieldsChanged() {
  const TileGround* g = ground();
  const bool has = g != nullptr;
  // Gaining or losing the ground is a change too.
  if (has == seenGround_ && (!g || (g->rows == seenRows_ && g->cellSize == seenCellSize_))) return false;
  seenGround_ = has;
  if (g) {
    seenRows_ = g->rows;
    seenCellSize_ = g->cellSize;
  }
  return true;
}

}  // namespace engine
