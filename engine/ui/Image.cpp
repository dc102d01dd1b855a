/*
 * Paints a tinted sprite or a flat rectangle, shown up to fillAmount, after paintedRect has
 * widened it where fitText needs more room.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/UiDraw.h"

namespace engine {

UiRect Image::paintedRect(UiPaint& p, const UiRect& r) const {
  const Text* text = fitText.get();
  if (!text || !text->enabled() || text->text.empty() || !(p.box.scale > 0)) return r;
  // Where paintUiText puts the text: its measured width, placed by its alignment in its rectangle.
  const UiRect tr = text->rect();
  // Measured at window scale and divided back to logical pixels; the test above rules out a zero
  // scale.
  const float width =
      p.dc.measureText(text->text, text->font.name, text->fontSize * p.box.scale).x / p.box.scale;
  float left = tr.x;
  if (text->alignment == TextAlign::Center) left = tr.x + (tr.w - width) * 0.5f;
  if (text->alignment == TextAlign::Right) left = tr.x + tr.w - width;
  // Each side grows on its own: a picture from 100 to 150 behind text from 90 to 170 with margin 6
  // becomes 84 to 176.
  const float x0 = std::min(r.x, left - fitMargin);
  const float x1 = std::max(r.x + r.w, left + width + fitMargin);
  return {x0, r.y, x1 - x0, r.h};
}

void Image::paint(UiPaint& p, const UiRect& laidOut) {
  const UiRect r = paintedRect(p, laidOut);
  const Rgba c = rgba(color, opacity);
  if (sprite.name.empty()) {
    const UiRect w = p.toWindow({r.x, r.y, r.w * clampf(fillAmount, 0, 1), r.h});
    if (w.w > 0 && c.a > 0) p.dc.rect({w.x, w.y}, {w.w, w.h}, c);
    return;
  }
  paintUiSprite(p, sprite.name, r, c, border, fillAmount);
}

}  // namespace engine
