#pragma once
// A push button: Enter or the pad's south button while focused, or a mouse click, calls the
// operation bound to onClick (a public operation of a component named in the scene).

#include <string>

#include "engine/core/AssetRef.h"
#include "engine/core/EventBinding.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
 public:
  /// What a click calls.
  EventBinding onClick;
  /// Label drawn in the middle ("" for none; a child Text works as well).
  std::string text;
  /// Label line height, logical pixels.
  float fontSize = 14.0f;
  /// Label colour, each channel 0 to 1.
  Vec3 textColor{1, 1, 1};
  /// Background pictures for the resting, focused and pressed states (nine-slice).
  SpriteRef normalSprite{"ui/button_normal"};
  SpriteRef focusedSprite{"ui/button_focused"};
  SpriteRef pressedSprite{"ui/button_pressed"};
  /// Nine-slice border of the backgrounds, sprite pixels.
  int border = 4;
  /// Escape (or the pad's east button) clicks this button while it can take input, whatever has
  /// the focus: the way out of a panel, as players expect of it.
  bool cancel = false;

  /// Clicks the button as the player would: calls onClick when it can take input. Returns
  /// whether it did.
  bool click();

  bool navigate(UiNav nav) override;
  PointerEffect pointerUp(Vec2 at, bool inside) override;
  void paint(UiPaint& p, const UiRect& r) override;
};

}  // namespace engine
