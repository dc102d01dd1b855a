/*
 * Leads Submit and a mouse release to the same click(), where selectable() is checked and onClick
 * invoked, and paints the face that matches the widget's state.
 */
#include "engine/ui/Button.h"

#include "engine/ui/UiDraw.h"

namespace engine {

bool Button::click() {
  if (!selectable()) return false;
  onClick.invoke();
  return true;
}

bool Button::navigate(UiNav nav) {
  if (nav != UiNav::Submit) return false;
  // Submit counts as used even when click() refuses it.
  click();
  return true;
}

PointerEffect Button::pointerUp(Vec2 at, bool inside) {
  // Copied first because the base call clears pressed_; only a press that began here and ends
  // inside clicks.
  const bool wasPressed = pressed_;
  Selectable::pointerUp(at, inside);
  if (wasPressed && inside && click()) return PointerEffect::click();
  return {};
}

void Button::paint(UiPaint& p, const UiRect& r) {
  const SpriteRef& bg = pressed_ ? pressedSprite : (focused() ? focusedSprite : normalSprite);
  const float shade = stateShade();
  paintUiSprite(p, bg.name, r, {shade, shade, shade, 1}, border);
  if (!text.empty()) {
    UiRect label = r;
    if (pressed_) label.y += 1;  // the label sinks with the pressed face
    paintUiText(p, text, "bold", fontSize, label, TextAlign::Center, rgba(textColor * shade, 1));
  }
}

}  // namespace engine
