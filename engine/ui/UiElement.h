#pragma once
// Base of every screen-space user-interface piece. Pieces are components of objects under a
// canvas object; each is laid out in logical pixels of the 640 x 360 picture (y grows
// downwards) inside its parent piece's rectangle, or the canvas's whole picture at the top:
// an anchor point in the parent, an offset from it, a size and the piece's own pivot.
// One piece per object; a button's label, say, is a child object with a Text.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class DrawContext;
struct Letterbox;

/// A rectangle in logical pixels (or window pixels, where said).
struct UiRect {
  float x = 0;  ///< left edge
  float y = 0;  ///< top edge
  float w = 0;  ///< width
  float h = 0;  ///< height
  bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

/// What a piece needs to paint itself.
struct UiPaint {
  DrawContext& dc;
  const Letterbox& box;  ///< where the picture sits in the window
  /// A logical rectangle in window pixels.
  UiRect toWindow(const UiRect& logical) const;
};

class UiElement : public Component {
 public:
  /// Point of the parent's rectangle the piece hangs on, 0..1 each way ((0, 0) its top-left).
  Vec2 anchor{0.5f, 0.5f};
  /// Point of the piece itself that sits on the anchor, 0..1 each way.
  Vec2 pivot{0.5f, 0.5f};
  /// Offset of the pivot from the anchor, logical pixels (y downwards).
  Vec2 position{0, 0};
  /// Size, logical pixels.
  Vec2 size{100, 30};

  /// The piece's rectangle, logical pixels, when its parent's is `parent`.
  UiRect layout(const UiRect& parent) const;
  /// The piece's rectangle now, logical pixels (walks up to the canvas).
  UiRect rect() const;

  /// Draws the piece in `r` (logical pixels).
  virtual void paint(UiPaint& p, const UiRect& r) = 0;
  /// Whether the piece catches the mouse (pieces behind it do not get the click).
  virtual bool blocksPointer() const { return false; }
};

/// The rectangle an object's children are laid out in: its piece's, or its parent's when it
/// has none, or the whole picture at the canvas.
UiRect uiRectOf(const class Object& object);

}  // namespace engine
