#pragma once
// A picture in the interface: a panel background, an icon, or a bar filled from the left (the
// health bar) by a fill amount.

#include "engine/core/AssetRef.h"
#include "engine/tween/Fadable.h"
#include "engine/ui/UiElement.h"

namespace engine {

class Image : public UiElement, public Fadable {
 public:
  /// The sprite, "<sheet>/<frame>"; empty paints a flat rectangle of `color`.
  SpriteRef sprite;
  /// Tint, each channel 0 to 1.
  Vec3 color{1, 1, 1};
  /// Opacity (scene field "alpha"), 0 to 1.
  float opacity = 1.0f;
  /// Share shown from the left, 0 (nothing) to 1 (all); values outside are clamped.
  float fillAmount = 1.0f;
  /// Nine-slice border in sprite pixels; 0 stretches the whole sprite.
  int border = 0;
  /// Catches mouse clicks so that pieces behind it do not get them (a panel's background).
  bool raycastTarget = true;

  float alpha() const override { return opacity; }
  void setAlpha(float a) override { opacity = a; }
  void paint(UiPaint& p, const UiRect& r) override;
  bool blocksPointer() const override { return raycastTarget; }
};

}  // namespace engine
