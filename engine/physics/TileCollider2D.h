#pragma once
// The collider of a TileGround on the same object: the outlines of its solid cells, merged into
// one closed chain per connected region (holes get their own chains), so bodies slide along
// floors and walls without catching on seams. The physics world adds one to every object that
// carries a TileGround when the object is switched on; a scene may also list it to set fields.
// Cells that touch only at a corner belong to separate regions.

#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class TileGround;

class TileCollider2D : public Collider2D {
 public:
  void outline(std::vector<ColliderOutline>& out, std::string& problem) const override;
  /// Bad characters in the grid (they count as empty cells).
  std::string warning() const override;

 protected:
  bool shapeFieldsChanged() override;

 private:
  TileGround* ground() const;

  std::vector<std::string> seenRows_;
  float seenCellSize_ = -1.0f;
  bool seenGround_ = false;
};

}  // namespace engine
