#include "engine/render/AnimatedSprite.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"

namespace engine {

const std::string* animatedSprite(const Object& object) {
  const Animator* a = object.getComponent<Animator>();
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
