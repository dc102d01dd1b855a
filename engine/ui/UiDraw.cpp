/*
 * Turns logical rectangles into window pixels and draws sprites and text there through the
 * DrawContext. The overload taking a name looks the sprite up and forwards to the one that draws,
 * either as one quad or as up to nine. Text is measured first so that it can be centred
 * vertically.
 */
#include "engine/ui/UiDraw.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteLibrary.h"

namespace engine {

void paintUiSprite(UiPaint& p, const Sprite& sprite, const UiRect& r, Rgba colour, int border, float fill) {
  // A fill that is not a number (a ratio of 0 / 0, say) shows nothing.
  if (!(fill > 0.0f) || !(r.w > 0) || !(r.h > 0) || !(colour.a > 0)) return;
  fill = std::min(fill, 1.0f);
  const UiRect w = p.toWindow(r);
  const auto snap = [](float v) { return std::round(v); };
  if (border <= 0) {
    const float x0 = snap(w.x);
    const float y0 = snap(w.y);
    // The quad and its texture are cut by the same share: 100 pixels at fill 0.25 draw 25 pixels
    // from the sprite's left quarter.
    const float x1 = snap(w.x + w.w * fill);
    const float y1 = snap(w.y + w.h);
    const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    p.dc.quad(sprite, corners, colour, 0, 0, fill, 1);
    return;
  }
  // Nine-slice: the border is in sprite pixels, which are logical pixels in the interface.
  const float fw = static_cast<float>(sprite.frame.w);
  const float fh = static_cast<float>(sprite.frame.h);
  const float b = static_cast<float>(border);
  // Halving keeps opposite borders from crossing. With border 8, a sprite 24 wide, r.w 40 and fill
  // 0.25, bx is min(8, 10 * 0.5) = 5, and the middle column has no width.
  const float bx = std::min(b, std::min(fw, r.w * fill) * 0.5f);
  const float by = std::min(b, std::min(fh, r.h) * 0.5f);
  const float xs[4] = {w.x, w.x + bx * p.box.scale, w.x + w.w * fill - bx * p.box.scale, w.x + w.w * fill};
  const float ys[4] = {w.y, w.y + by * p.box.scale, w.y + w.h - by * p.box.scale, w.y + w.h};
  const float us[4] = {0, bx / fw, 1 - bx / fw, 1};
  const float vs[4] = {0, by / fh, 1 - by / fh, 1};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      // Neighbouring cells round the same edge value, so they meet without gaps or overlaps.
      const float x0 = snap(xs[col]), x1 = snap(xs[col + 1]);
      const float y0 = snap(ys[row]), y1 = snap(ys[row + 1]);
      if (x1 <= x0 || y1 <= y0) continue;
      const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
      p.dc.quad(sprite, corners, colour, us[col], vs[row], us[col + 1], vs[row + 1]);
    }
}

void paintUiSprite(UiPaint& p, std::string_view name, const UiRect& r, Rgba colour, int border, float fill) {
  if (const Sprite* s = p.dc.sprites().find(name)) paintUiSprite(p, *s, r, colour, border, fill);
}

void paintUiText(UiPaint& p, std::string_view text, std::string_view font, float size, const UiRect& r,
                 TextAlign align, Rgba colour) {
  if (text.empty() || size <= 0 || colour.a <= 0) return;
  const UiRect w = p.toWindow(r);
  const float pixelHeight = size * p.box.scale;
  const Vec2 extent = p.dc.measureText(text, font, pixelHeight);
  float x = w.x;
  if (align == TextAlign::Center) x = w.x + w.w * 0.5f;
  if (align == TextAlign::Right) x = w.x + w.w;
  // A block 36 pixels high in a rectangle of 60 starts 12 down; a taller block gets a negative
  // offset and overhangs both ends equally.
  p.dc.text(text, font, pixelHeight, {x, w.y + (w.h - extent.y) * 0.5f}, align, colour);
}

}  // namespace engine
