#pragma once
// Keeps the camera rig on a point derived from its target (the Kid), clamped to a rectangle of
// allowed rig positions, covering a fixed share of the remaining way each frame. In this game
// the rectangle is shrunk to one stage's camera point, so the view stands still on the stage;
// the stage exits move it to the next stage's point.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class CameraFollow : public engine::Component {
 public:
  /// What the rig follows (the Kid); once it is destroyed the view holds where it is.
  engine::ObjectRef target;
  /// Share of the remaining distance covered per frame, 0 (never moves) to 1 (jumps at once).
  float smoothing = 0.1f;
  /// Lowest allowed rig x and y, world units.
  engine::Vec2 minPosition;
  /// Highest allowed rig x and y, world units.
  engine::Vec2 maxPosition;

  /// Replaces the rectangle of allowed rig positions.
  void SetCamPosLimit(engine::Vec2 minPos, engine::Vec2 maxPos);

 protected:
  void start() override;
  void lateUpdate() override;
};
