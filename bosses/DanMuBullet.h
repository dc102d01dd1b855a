#pragma once
// One flying line of the text barrage. Before its first frame it shows a line picked at random
// from its list and notes where it stands; each frame it moves along its own negative x axis
// (toward negative world x for a copy made without rotation) by setting its position, and
// removes itself in the first frame in which its squared distance from the start, in all three
// axes, is greater than DestroyDistance. Harm to the Kid comes from its template (tag "Enemy").

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TextLabel.h"

class PlayerHealth;

class DanMuBullet : public engine::Component {
 public:
  /// Flight speed, units per second.
  float speed = 0.0f;
  /// Flight limit as a squared distance from the start (100: 10 units), square units. Below 0
  /// the line goes in its first frame; at 0 in the first frame it moves.
  float DestroyDistance = 0.0f;
  /// The text label that shows the line.
  engine::ComponentRef<engine::TextLabel> tm;
  /// The lines to pick from (one is shown, chosen at random at start).
  std::vector<std::string> danMuList;

 protected:
  void start() override;
  void update() override;

 private:
  // The line's own body, found at start; the flight sets positions and never uses it.
  engine::ComponentRef<engine::Rigidbody2D> rg2d;
  // Where the line stood before its first frame, world units.
  engine::Vec3 startPos;
  // Never set or read: the line harms by its tag, not through the Kid's health.
  engine::ComponentRef<PlayerHealth> playerHealth;
};
