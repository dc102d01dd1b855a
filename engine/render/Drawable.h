#pragma once
// Base of every component drawn in the world (sprites, tiled ground, text labels). While active
// and enabled it is on the renderer's list; the renderer draws the list in sorting order, and in
// the order the pieces were first enabled where the sorting order is equal.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class DrawContext;

class Drawable : public Component {
 public:
  /// Higher numbers are drawn later, on top (scene field "sortingOrder").
  int sortingOrder = 0;

  /// Queues this piece's drawing for the frame.
  virtual void draw(DrawContext& dc) = 0;

  /// Every active and enabled drawable of every running engine, in no particular order.
  static const std::vector<Drawable*>& active();
  /// Counts the changes of active(): equal counts, the same pieces (a drawer may keep its order).
  static std::uint64_t activeChanges();
  /// Ties of sortingOrder are broken by this: smaller was enabled first.
  std::uint64_t sequence() const { return sequence_; }

 protected:
  // Subclasses that override these must call them.
  void onEnable() override;
  void onDisable() override;

 public:
  ~Drawable() override;

 private:
  std::uint64_t sequence_ = 0;
  std::size_t slot_ = SIZE_MAX;  // index in active(), SIZE_MAX when not listed
};

}  // namespace engine
