#pragma once
// A drop-down list of text options with one selected. While focused and closed it changes
// nothing: the arrows move the focus on, as for any widget, and Enter (pad south) opens the
// list, where Up and Down move the highlight, Enter picks and Escape (pad east) closes it
// unchanged. So a list that sets something at once (a screen mode) only changes when the
// player opens it and picks. The mouse opens it with a click and picks an option with another.
// Every change of the selection, by the player or by setValue, calls onValueChanged with the new
// index; setting the same index again calls nothing.

#include <string>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/EventBinding.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Dropdown : public Selectable {
 public:
  /// The option texts, in order.
  std::vector<std::string> options;
  /// Index of the selected option (scene field "value"); kept within the options.
  int value = 0;
  /// Called with the new index when the selection changes.
  EventBinding onValueChanged;
  /// Text line height, logical pixels.
  float fontSize = 13.0f;
  /// Height of one row of the open list, logical pixels.
  float itemHeight = 18.0f;
  /// Pictures of the closed box, the open box, the list's area and the highlighted row.
  SpriteRef boxSprite{"ui/list"};
  SpriteRef openSprite{"ui/list_open"};
  SpriteRef listSprite{"ui/list_panel"};
  SpriteRef highlightSprite{"ui/list_item_focused"};

  /// Selects option `index` (clamped to the options) and notifies when it changed.
  void setValue(int index);
  /// Selects without notifying.
  void setValueWithoutNotify(int index);
  /// The selected option's text ("" without options).
  const std::string& selectedText() const;

  /// Open (its list showing) now.
  bool isExpanded() const { return expanded() == this; }
  void open();
  void close();
  /// The one open list of the program, or null.
  static Dropdown* expanded();
  /// The open list's rectangle, logical pixels.
  UiRect listRect() const;
  /// Index of the list row at `at` (logical pixels), or -1.
  int rowAt(Vec2 at) const;
  /// The highlighted row of the open list.
  int highlighted() const { return highlight_; }

  bool navigate(UiNav nav) override;
  PointerEffect pointerUp(Vec2 at, bool inside) override;
  /// A click while the list is open: picks the row under it, or closes the list outside it.
  PointerEffect listClick(Vec2 at);
  void paint(UiPaint& p, const UiRect& r) override;
  /// Paints the open list, over everything else.
  void paintList(UiPaint& p);

 protected:
  void awake() override;
  void onDisable() override;

 private:
  int clampIndex(int index) const;
  int highlight_ = 0;
};

}  // namespace engine
