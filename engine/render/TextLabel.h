#pragma once
// Text drawn in the world at its object's place (the flying lines of the text barrage, signs).
// It stays upright and readable whatever the object's rotation; it moves and fades with it.

#include <string>

#include "engine/core/AssetRef.h"
#include "engine/core/Math.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Drawable.h"
#include "engine/tween/Fadable.h"

namespace engine {

class TextLabel : public Drawable, public Fadable {
 public:
  /// The text; '\n' starts a new line. UTF-8.
  std::string text;
  /// Height of one line, world units.
  float size = 0.6f;
  /// Colour, each channel 0 to 1.
  Vec3 color{1, 1, 1};
  /// Opacity (scene field "alpha"), 0 to 1.
  float opacity = 1.0f;
  /// Which point of the text sits on the object: its left end, centre or right end (lines are
  /// centred vertically on the object).
  TextAlign alignment = TextAlign::Center;
  /// The font: "default" or "bold".
  FontRef font{"default"};

  float alpha() const override { return opacity; }
  void setAlpha(float a) override { opacity = a; }

  void draw(DrawContext& dc) override;
};

}  // namespace engine
