#pragma once
// A text in the interface (labels, the health counter "3/5", the how-to-play text).

#include <string>

#include "engine/core/AssetRef.h"
#include "engine/render/DrawContext.h"
#include "engine/tween/Fadable.h"
#include "engine/ui/UiElement.h"

namespace engine {

class Text : public UiElement, public Fadable {
 public:
  /// The text; '\n' starts a new line. UTF-8.
  std::string text;
  /// Line height, logical pixels.
  float fontSize = 14.0f;
  /// Colour, each channel 0 to 1.
  Vec3 color{1, 1, 1};
  /// Opacity (scene field "alpha"), 0 to 1.
  float opacity = 1.0f;
  /// Horizontal alignment in the rectangle; lines are centred vertically.
  TextAlign alignment = TextAlign::Center;
  /// The font: "default" or "bold".
  FontRef font{"default"};

  float alpha() const override { return opacity; }
  void setAlpha(float a) override { opacity = a; }
  void paint(UiPaint& p, const UiRect& r) override;
};

}  // namespace engine
