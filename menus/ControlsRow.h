#pragma once
// One row button of the Controls panel: clicking it asks the panel to wait for the key or pad
// button the player presses next for this row.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class ControlsPanel;

class ControlsRow : public engine::Component {
 public:
  /// The row as ControlsLayout names it ("Jump", "Move.up").
  std::string row;
  /// The panel the row belongs to.
  engine::ComponentRef<ControlsPanel> panel;

  /// Bound to the row button's click.
  void Pick();
};
