/*
 * Answers what an object's Animator adds to its drawing, the current sprite name and the offset,
 * treating a disabled Animator like a missing one.
 */
#include "engine/render/AnimatedSprite.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"

namespace engine {

const Animator* AnimatorOf::get(const Object& object) {
  const std::size_t count = object.components().size();
  // One instance must serve one object: another with the same component count would get the cached
  // pointer.
  if (count != componentsSeen_) {
    animator_ = object.getComponent<Animator>();
    componentsSeen_ = count;
  }
  return animator_;
}

const std::string* animatedSprite(const Animator* a) {
  if (!a || !a->enabled()) return nullptr;
  const SpriteRef& s = a->currentSprite();
  return s.name.empty() ? nullptr : &s.name;
}

Vec3 animatedOffset(const Object& object) {
  const Animator* a = object.getComponent<Animator>();
  if (!a || !a->enabled()) return {};
  return Vec3(a->currentOffset(), 0);
}

}  // namespace engine
