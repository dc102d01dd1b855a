#pragma once
// An axis-aligned box in its object's space (turned and scaled with the object).

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  /// Width and height in units before the object's scale; both above 0.
  Vec2 size{1.0f, 1.0f};

  void outline(std::vector<ColliderOutline>& out, std::string& problem) const override;

 protected:
  bool shapeFieldsChanged() override;

 private:
  Vec2 seenSize_{-1.0f, -1.0f};
};

}  // namespace engine
