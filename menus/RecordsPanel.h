#pragma once
// The main menu's Records panel: the best clear time and fewest deaths of each stage and of the
// whole game, as the settings hold them. Its operations are bound to the menu's buttons.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class RecordsPanel : public engine::Component {
 public:
  /// The panel; inactive until opened.
  engine::ObjectRef panel;
  /// The rows: the Texts of this object's children in order, one a stage, then the whole game.
  engine::ObjectRef rows;

  /// Fills the rows from the settings and shows the panel.
  void Open();
  /// Hides the panel.
  void Close();
};
