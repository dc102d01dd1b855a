/*
 * Draws a sprite in three steps: shownSprite picks the name, resolve turns it into a Sprite
 * pointer remembered between draws, and draw sends that on with the object's pose, scale, flips
 * and clamped tint.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Object.h"
#include "engine/render/AnimatedSprite.h"
#include "engine/render/DrawContext.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

const std::string& SpriteRenderer::shownSprite() const {
  if (hasObject())
    if (const std::string* animated = animatedSprite(animator_.get(object()))) return *animated;
  return sprite.name;
}

const Sprite* SpriteRenderer::resolve(DrawContext& dc, const std::string& name) {
  SpriteLibrary& lib = dc.sprites();
  // A changed library generation forces a new lookup even for the same name; a null result is
  // remembered too, so a missing sprite is not searched for on each draw.
  if (resolvedGeneration_ != lib.generation() || name != resolvedName_) {
    resolvedName_ = name;
    resolvedGeneration_ = lib.generation();
    resolved_ = lib.find(name);
  }
  return resolved_;
}

void SpriteRenderer::draw(DrawContext& dc) {
  const float a = clampf(opacity, 0.0f, 1.0f);
  if (!(a > 0.0f)) return;
  const Sprite* s = resolve(dc, shownSprite());
  if (!s) return;
  const Object& o = object();
  Vec3 position;
  Quat rotation;
  dc.drawPose(o, position, rotation);
  drawWorldSprite(dc, *s, position, rotation, o.transform().lossyScale(), flipX, flipY,
                  {clampf(color.x, 0, 1), clampf(color.y, 0, 1), clampf(color.z, 0, 1), a});
}

}  // namespace engine
