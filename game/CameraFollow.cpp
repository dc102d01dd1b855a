#include "game/CameraFollow.h"

#include <cmath>

#include "engine/core/Object.h"
#include "game/GameController.h"
#include "game/StageIndex.h"

void CameraFollow::SetCamPosLimit(engine::Vec2 minPos, engine::Vec2 maxPos) {
  minPosition = minPos;
  maxPosition = maxPos;
}

void CameraFollow::start() {
  // The view starts on the camera point of the stage the Kid starts in (the last save's).
  const engine::Vec3 cam = GameController::camPos;
  minPosition = {cam.x, cam.y};
  maxPosition = {cam.x, cam.y};
  transform().setPosition({cam.x, cam.y, 0.0f});
  StageIndex::trace(engine(), {cam.x, cam.y});
}

// After every update, so the rig sees where the Kid went this frame.
void CameraFollow::lateUpdate() {
  engine::Object* kid = target.get();
  if (!kid) return;
  const engine::Vec3 rig = transform().position();
  const engine::Vec3 to = kid->transform().position();
  if ((to - rig).sqrMagnitude() < 1e-10f) return;
  const engine::Vec3 goal{engine::clampf(to.x, minPosition.x, maxPosition.x),
                          engine::clampf(to.y, minPosition.y, maxPosition.y), to.z};
  // rig + (goal - rig) * share, in the form that lands exactly on the goal at 1 and stays
  // exactly put at 0.
  const float share = engine::clampf(smoothing, 0.0f, 1.0f);
  transform().setPosition(
      {std::lerp(rig.x, goal.x, share), std::lerp(rig.y, goal.y, share), std::lerp(rig.z, goal.z, share)});
}
