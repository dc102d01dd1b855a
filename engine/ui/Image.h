#pragma once
// A picture in the interface: a panel background, an icon, or a bar filled from the left (the
// health bar) by a fill amount, or the backing of a text it widens to fit (fitText).

#include "engine/core/AssetRef.h"
#include "engine/core/Handle.h"
#include "engine/tween/Fadable.h"
#include "engine/ui/Text.h"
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
  /// A text the picture is a backing for (one whose keys or words change): while that text is
  /// enabled and not empty, the picture is drawn wide enough to cover it as drawn plus
  /// `fitMargin` each side, never narrower than its own rectangle. Only the drawing widens; the
  /// layout and the pointer keep the rectangle. Unset: the rectangle as it is.
  ComponentRef<Text> fitText;
  /// Room left and right of `fitText` when the picture widens to it, logical pixels.
  float fitMargin = 6.0f;

  float alpha() const override { return opacity; }
  void setAlpha(float a) override { opacity = a; }
  void paint(UiPaint& p, const UiRect& r) override;
  /// The rectangle painted for the piece's rectangle `r` (wider than `r` only for fitText).
  UiRect paintedRect(UiPaint& p, const UiRect& r) const;
  bool blocksPointer() const override { return raycastTarget; }
};

}  // namespace engine
