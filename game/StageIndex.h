#pragma once
// Stage numbers from camera points. The seven stages are stacked 50 units apart: stage n's
// camera point is (0, -100 - 50 n). Everything that puts the camera rig on a stage's point
// goes through here, so the trace says "stage" once for every stage the view moves to.

#include "engine/core/Math.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

class StageIndex {
 public:
  StageIndex() = delete;

  /// Number of stages in the game scene.
  static constexpr int kCount = 7;

  /// The camera point of stage `stage` (1 to kCount), world units.
  static engine::Vec3 cameraPoint(int stage);
  /// The stage whose camera point this is (within half a unit), or 0 for none.
  static int of(engine::Vec2 cameraPoint);
  /// The stage whose band of the world holds `point` (the one whose camera point is nearest in
  /// height, within half the spacing), or 0 for a point above or below them all.
  static int holding(engine::Vec2 point);

  /// Traces `stage` {index} for the stage whose camera point this is, and tells StageRecords of
  /// the entry; nothing for a point that belongs to no stage (small test scenes).
  static void trace(engine::Engine& engine, engine::Vec2 cameraPoint);

  /// Puts the camera rig on `point` at once: its world position (all three coordinates) and
  /// both bounds of its CameraFollow, so the view stays there. Traces the stage when it is
  /// another one than the rig stood on.
  static void moveRig(engine::Object& rig, engine::Vec3 point);
};
