/*
 * Keeps the enabled cameras in the order they were enabled, for the renderer to pick from, and
 * turns a camera's size into a pixel scale.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/render/Letterbox.h"

namespace engine {

std::vector<Camera*>& Camera::list() {
  static std::vector<Camera*> cameras;
  return cameras;
}

Camera* Camera::main() { return list().empty() ? nullptr : list().front(); }

float Camera::pixelsPerUnit() const {
  // The floor keeps the division finite for a zero or negative size; 7.5 gives 360 / 15 = 24.
  const float half = orthographicSize > 0.01f ? orthographicSize : 0.01f;
  return static_cast<float>(kLogicalHeight) / (2.0f * half);
}

void Camera::onEnable() {
  auto& l = list();
  if (std::find(l.begin(), l.end(), this) == l.end()) l.push_back(this);
}

void Camera::onDisable() {
  auto& l = list();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

Camera::~Camera() { Camera::onDisable(); }

}  // namespace engine
