/*
 * Turns a box's size and offset into one filled four-corner polygon, and detects changes of size
 * between calls.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace engine {

void BoxCollider2D::outline(std::vector<ColliderOutline>& out, std::string& problem) const {
  // NaN fails every comparison, so the tests against 0 alone would let it through.
  if (!std::isfinite(size.x) || !std::isfinite(size.y) || size.x <= 0.0f || size.y <= 0.0f) {
    problem = "size must be above 0 on both axes, not (" + std::to_string(size.x) + ", " +
              std::to_string(size.y) + ")";
    return;
  }
  const Vec2 h = size * 0.5f;
  // Counter-clockwise with y up: size (2, 1) and offset (3, 0) give (2, -0.5), (4, -0.5), (4,
  // 0.5), (2, 0.5).
  out.push_back({{offset + Vec2{-h.x, -h.y}, offset + Vec2{h.x, -h.y}, offset + Vec2{h.x, h.y},
                  offset + Vec2{-h.x, h.y}},
                 false});
}

bool BoxCollider2D::shapeFieldsChanged() {
  if (size == seenSize_) return false;
  seenSize_ = size;
  return true;
}

}  // namespace engine
