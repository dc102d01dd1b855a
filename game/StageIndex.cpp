/*
 * Converts between stage numbers and camera heights by one linear rule, and moves the camera rig
 * while reporting stage changes. moveRig compares the stages of the old and new points to decide
 * whether trace runs, and trace passes the entry on to StageRecords.
 */
#include "game/StageIndex.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/CameraFollow.h"
#include "game/StageRecords.h"

namespace {

constexpr float kFirstY = -100.0f;
constexpr float kSpacing = 50.0f;
// Camera points are placed exactly; this only absorbs float noise in scene values.
constexpr float kTolerance = 0.5f;

}  // namespace

engine::Vec3 StageIndex::cameraPoint(int stage) {
  return {0.0f, kFirstY - kSpacing * static_cast<float>(stage), 0.0f};
}

int StageIndex::of(engine::Vec2 point) {
  if (!std::isfinite(point.x) || !std::isfinite(point.y) || std::abs(point.x) > kTolerance) return 0;
  // For y = -270 this is 170 / 50 = 3.4, rounded to 3, but the point lies 20 units from -250, so
  // the last check returns 0.
  const float n = std::round((kFirstY - point.y) / kSpacing);
  if (n < 1.0f || n > static_cast<float>(kCount)) return 0;
  const int stage = static_cast<int>(n);
  return std::abs(cameraPoint(stage).y - point.y) <= kTolerance ? stage : 0;
}

int StageIndex::holding(engine::Vec2 point) {
  if (!std::isfinite(point.y)) return 0;
  const float n = std::round((kFirstY - point.y) / kSpacing);
  // The range is checked before the cast, because converting a float too large for int is
  // undefined.
  return n >= 1.0f && n <= static_cast<float>(kCount) ? static_cast<int>(n) : 0;
}

void StageIndex::trace(engine::Engine& engine, engine::Vec2 point) {
  const int stage = of(point);
  if (stage == 0) return;
  StageRecords::entered(stage);
  if (auto e = engine.trace().event("stage")) e.integer("index", stage);
}

void StageIndex::moveRig(engine::Object& rig, engine::Vec3 point) {
  // Must be read before setPosition overwrites it.
  const int before = of(rig.transform().position().xy());
  rig.transform().setPosition(point);
  if (auto* follow = rig.getComponent<CameraFollow>()) {
    follow->minPosition = point.xy();
    follow->maxPosition = point.xy();
  }
  if (of(point.xy()) != before) trace(rig.scene().engine(), point.xy());
}
