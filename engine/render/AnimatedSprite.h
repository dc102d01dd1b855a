#pragma once
// The link between drawing and the animation controllers: which frame an object's Animator
// shows now, and how far it shakes a camera.

#include <string>

#include "engine/core/Math.h"

namespace engine {

class Object;

/// The sprite name the object's Animator shows now, or null when it has no Animator (or the
/// animator's state shows no sprite).
const std::string* animatedSprite(const Object& object);
/// The offset the object's Animator adds to it now (a camera shake), world units; zero without one.
Vec3 animatedOffset(const Object& object);

}  // namespace engine
