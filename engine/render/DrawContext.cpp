#include "engine/render/DrawContext.h"

#include "engine/render/SpriteLibrary.h"

namespace engine {

Vec2 WorldView::toWindow(Vec2 world) const {
  const float k = pixelsPerUnit * box.scale;
  return {static_cast<float>(box.x) + static_cast<float>(box.w) * 0.5f + (world.x - center.x) * k,
          static_cast<float>(box.y) + static_cast<float>(box.h) * 0.5f - (world.y - center.y) * k};
}

void drawWorldSprite(DrawContext& dc, const Sprite& sprite, Vec3 position, Quat rotation, Vec3 scale,
                     bool flipX, bool flipY, Rgba colour) {
  const float w = sprite.widthUnits();
  const float h = sprite.heightUnits();
  const float left = -sprite.frame.pivotX * w;
  const float right = left + w;
  const float top = sprite.frame.pivotY * h;  // pivotY counts from the top, world y grows upwards
  const float bottom = top - h;
  // Frame corners in the order top-left, top-right, bottom-right, bottom-left of the picture.
  Vec3 local[4] = {{left, top, 0}, {right, top, 0}, {right, bottom, 0}, {left, bottom, 0}};
  const WorldView& view = dc.view();
  const bool plain = rotation == Quat::identity();
  Vec2 corners[4];
  for (int i = 0; i < 4; ++i) {
    Vec3 p = local[i];
    if (flipX) p.x = -p.x;
    if (flipY) p.y = -p.y;
    p = p.scaled(scale);
    if (!plain) p = rotation.rotate(p);
    corners[i] = view.toWindow({position.x + p.x, position.y + p.y});
  }
  if (plain && view.box.whole) {
    // Unturned sprites land on whole window pixels: no shimmering seams between tiles.
    for (auto& c : corners) c = {std::round(c.x), std::round(c.y)};
  }
  dc.quad(sprite, corners, colour);
}

}  // namespace engine
