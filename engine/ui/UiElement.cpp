/*
 * Finds a piece's rectangle by recursing up through the parents to a canvas or a root object, then
 * applying each piece's layout on the way back down.
 */
#include "engine/ui/UiElement.h"

#include "engine/core/Object.h"
#include "engine/render/Letterbox.h"
#include "engine/ui/Canvas.h"

namespace engine {

UiRect UiPaint::toWindow(const UiRect& logical) const {
  const Vec2 tl = box.toWindow({logical.x, logical.y});
  return {tl.x, tl.y, logical.w * box.scale, logical.h * box.scale};
}

UiRect UiElement::layout(const UiRect& parent) const {
  // With the default anchor, pivot, position and size in the 640 x 360 picture, x is 320 - 50 =
  // 270 and y is 180 - 15 = 165.
  return {parent.x + anchor.x * parent.w + position.x - pivot.x * size.x,
          parent.y + anchor.y * parent.h + position.y - pivot.y * size.y, size.x, size.y};
}

namespace {
constexpr UiRect kWhole{0, 0, static_cast<float>(kLogicalWidth), static_cast<float>(kLogicalHeight)};

// The rectangle an object's own piece is laid out in.
UiRect parentRectOf(const Object& object) {
  if (object.getComponent<Canvas>() || !object.parent()) return kWhole;
  return uiRectOf(*object.parent());
}
}  // namespace

UiRect uiRectOf(const Object& object) {
  const UiRect parent = parentRectOf(object);
  if (const auto* e = object.getComponent<UiElement>()) return e->layout(parent);
  return parent;
}

UiRect UiElement::rect() const {
  // A piece without an object gets an empty rectangle, which contains no point.
  if (!hasObject()) return {};
  return layout(parentRectOf(object()));
}

}  // namespace engine
