#pragma once
// Painting helpers shared by the widgets.

#include <string_view>

#include "engine/render/DrawContext.h"
#include "engine/ui/UiElement.h"

namespace engine {

struct Sprite;

/// Draws `sprite` over the logical rectangle `r`. With `border` > 0 (sprite pixels) the
/// corners keep their size and the edges and middle stretch (nine-slice). `fill` (0..1) keeps
/// only the left part: a plain sprite is cut, a sliced one shrinks from the right.
void paintUiSprite(UiPaint& p, const Sprite& sprite, const UiRect& r, Rgba colour, int border = 0,
                   float fill = 1.0f);
/// Looks a sprite up by name and paints it; a missing one is warned about once and skipped.
void paintUiSprite(UiPaint& p, std::string_view sprite, const UiRect& r, Rgba colour, int border = 0,
                   float fill = 1.0f);
/// Draws `text` in the logical rectangle `r`, vertically centred, aligned left, centre or right.
/// `size` is the line height in logical pixels.
void paintUiText(UiPaint& p, std::string_view text, std::string_view font, float size, const UiRect& r,
                 TextAlign align, Rgba colour);
/// `v` (0..1 each) with alpha `a`.
inline Rgba rgba(Vec3 v, float a) {
  return {clampf(v.x, 0, 1), clampf(v.y, 0, 1), clampf(v.z, 0, 1), clampf(a, 0, 1)};
}

}  // namespace engine
