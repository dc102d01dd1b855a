#pragma once
// An orthographic camera on the object that carries it (the camera rig). The view is centred on
// the object's position plus, when the object has an Animator, the animator's current offset
// (the camera shake). The first active camera is the one that draws.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
 public:
  /// Half the view's height, world units: 7.5 shows the 15 units of one stage view.
  float orthographicSize = 7.5f;
  /// Colour behind everything, each channel 0 to 1.
  Vec3 backgroundColor{0.08f, 0.06f, 0.12f};

  /// The camera that draws: the first one enabled that is still active, or null.
  static Camera* main();
  /// Every enabled camera, oldest first.
  static const std::vector<Camera*>& all() { return list(); }
  /// Logical pixels per world unit at the picture's 360-pixel height.
  float pixelsPerUnit() const;

 protected:
  void onEnable() override;
  void onDisable() override;

 public:
  ~Camera() override;

 private:
  static std::vector<Camera*>& list();
};

}  // namespace engine
