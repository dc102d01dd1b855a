#pragma once
// A polygon from a list of points in its object's space (the Kid's hit box). The polygon may be
// concave and have any number of corners; it must not cross itself.

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
 public:
  /// Corners in order (either winding), in units before the object's scale; at least three.
  std::vector<Vec2> points;

  void outline(std::vector<ColliderOutline>& out, std::string& problem) const override;

 protected:
  bool shapeFieldsChanged() override;

 private:
  std::vector<Vec2> seenPoints_;
  bool seenOnce_ = false;
};

}  // namespace engine
