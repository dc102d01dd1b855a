/*
 * Offers the corner list, shifted by offset, as one outline and detects edits by comparing it with
 * a saved copy.
 */
#include "engine/physics/PolygonCollider2D.h"

namespace engine {

void PolygonCollider2D::outline(std::vector<ColliderOutline>& out, std::string& problem) const {
  if (points.size() < 3) {
    problem = "points needs at least three corners, has " + std::to_string(points.size());
    return;
  }
  ColliderOutline o;
  o.points.reserve(points.size());
  for (Vec2 p : points) o.points.push_back(p + offset);
  out.push_back(std::move(o));
}

bool PolygonCollider2D::shapeFieldsChanged() {
  // Without the flag, a still empty list would match the empty copy on the first call.
  if (seenOnce_ && points == seenPoints_) return false;
  seenPoints_ = points;
  seenOnce_ = true;
  return true;
}

}  // namespace engine
