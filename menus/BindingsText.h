#pragma once
// A Text that names the player's controls: its `line` is written with places for the keys and
// pad buttons bound now (the built-in map with the player's own controls over it), so a rebind
// shows in it rather than the built-in keys a fixed text would name. Built when it shows and
// again whenever the controls change.
//
//   {controls:Jump}              "Space / Shift / K  ·  pad south" (the keys, then the pad)
//   {keys:Jump}                  "Space / Shift / K"
//   {pad:Jump}                   "south" (pad buttons without the word "pad")
//   {keys:Move.left+Move.right}  "A / D or Left / Right" (the rows' keys taken in pairs)
//
// Rows are ControlsLayout's ("Jump", "Move.left"). A place naming no such row, or of another
// kind, is warned about once and stays as written.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

class ControlsLayout;

class BindingsText : public engine::Component {
 public:
  /// The text with its places (see the top).
  std::string line;

  /// `line` with its places filled from `layout`; `problem` gets the first bad place ("" when
  /// none), which stays as written.
  static std::string fill(const std::string& line, const ControlsLayout& layout,
                          std::string* problem = nullptr);

 protected:
  void onEnable() override;
  void update() override;

 private:
  void build();

  std::uint64_t builtFor_ = 0;  // the controls change count the text was built for
  bool warned_ = false;
};
