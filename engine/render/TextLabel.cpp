/*
 * Draws a label by turning its world size into a pixel height and its object's place into a window
 * point, then centring the measured text vertically there.
 */
#include "engine/render/TextLabel.h"

#include "engine/core/Object.h"

namespace engine {

void TextLabel::draw(DrawContext& dc) {
  const float a = clampf(opacity, 0.0f, 1.0f);
  if (text.empty() || !(a > 0.0f) || !(size > 0.0f)) return;
  const WorldView& view = dc.view();
  const float pixelHeight = size * view.pixelsPerUnit * view.box.scale;
  if (pixelHeight < 1.0f) return;
  const Vec3 p = dc.drawPosition(object());
  Vec2 at = view.toWindow({p.x, p.y});
  const Vec2 extent = dc.measureText(text, font.name, pixelHeight);
  // A block 40 pixels tall at y 300 starts at 280.
  at.y -= extent.y * 0.5f;
  dc.text(text, font.name, pixelHeight, at, alignment,
          {clampf(color.x, 0, 1), clampf(color.y, 0, 1), clampf(color.z, 0, 1), a});
}

}  // namespace engine
