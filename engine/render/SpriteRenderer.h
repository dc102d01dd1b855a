#pragma once
// Draws one sprite at its object's place: turned and scaled by the transform (a 180-degree turn
// about y shows the mirror image), tinted by a colour, faded by an alpha that tweens can drive.
// When the object has an Animator, the animator's current frame is shown instead of `sprite`.

#include <string>

#include "engine/core/AssetRef.h"
#include "engine/core/Math.h"
#include "engine/render/AnimatedSprite.h"
#include "engine/render/Drawable.h"
#include "engine/tween/Fadable.h"

namespace engine {

struct Sprite;

class SpriteRenderer : public Drawable, public Fadable {
 public:
  /// The sprite, "<sheet>/<frame>"; empty draws nothing.
  SpriteRef sprite;
  /// Tint multiplied into the picture, each channel 0 to 1.
  Vec3 color{1, 1, 1};
  /// Opacity (scene field "alpha"), 0 (invisible) to 1 (opaque); clamped when drawn.
  float opacity = 1.0f;
  /// Mirrors the picture left/right about its pivot.
  bool flipX = false;
  /// Mirrors the picture up/down about its pivot.
  bool flipY = false;

  float alpha() const override { return opacity; }
  void setAlpha(float a) override { opacity = a; }

  /// The name of the frame shown now: the animator's when there is one, else `sprite`.
  const std::string& shownSprite() const;

  void draw(DrawContext& dc) override;

 private:
  const Sprite* resolve(DrawContext& dc, const std::string& name);

  mutable AnimatorOf animator_;
  std::string resolvedName_;
  const Sprite* resolved_ = nullptr;
  unsigned resolvedGeneration_ = 0;
};

}  // namespace engine
