#pragma once
// The link between drawing and the animation controllers: which frame an object's Animator
// shows now, and how far it shakes a camera.

#include <cstddef>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Animator;
class Object;

/// An object's Animator, looked for again only when the object has gained components since the
/// last look (components come and never go singly): what a drawer asks every frame.
class AnimatorOf {
 public:
  const Animator* get(const Object& object);

 private:
  const Animator* animator_ = nullptr;
  std::size_t componentsSeen_ = 0;
};

/// The sprite name an object's Animator (found by AnimatorOf) shows now, or null when there is
/// none (null) or the animator's state shows no sprite.
const std::string* animatedSprite(const Animator* animator);
/// The offset the object's Animator adds to it now (a camera shake), world units; zero without one.
Vec3 animatedOffset(const Object& object);

}  // namespace engine
