#pragma once
// One row button of the Replays panel: clicking it watches the run the row shows.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class ReplaysPanel;

class ReplaysRow : public engine::Component {
 public:
  /// The row's place on the page, from 0.
  int row = 0;
  /// The panel the row belongs to.
  engine::ComponentRef<ReplaysPanel> panel;

  /// Bound to the row button's click.
  void Pick();
};
