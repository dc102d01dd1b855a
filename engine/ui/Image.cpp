#include "engine/ui/Image.h"

#include "engine/ui/UiDraw.h"

namespace engine {

void Image::paint(UiPaint& p, const UiRect& r) {
  const Rgba c = rgba(color, opacity);
  if (sprite.name.empty()) {
    const UiRect w = p.toWindow({r.x, r.y, r.w * clampf(fillAmount, 0, 1), r.h});
    if (w.w > 0 && c.a > 0) p.dc.rect({w.x, w.y}, {w.w, w.h}, c);
    return;
  }
  paintUiSprite(p, sprite.name, r, c, border, fillAmount);
}

}  // namespace engine
