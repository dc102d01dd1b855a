/*
 * Paints a Text by passing its fields to paintUiText, colour clamped.
 */
#include "engine/ui/Text.h"

#include "engine/ui/UiDraw.h"

namespace engine {

void Text::paint(UiPaint& p, const UiRect& r) {
  paintUiText(p, text, font.name, fontSize, r, alignment, rgba(color, opacity));
}

}  // namespace engine
