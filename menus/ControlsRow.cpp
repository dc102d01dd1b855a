/*
 * Passes a click on the row's button to the panel, naming the row to rebind.
 */
#include "menus/ControlsRow.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "menus/ControlsPanel.h"

void ControlsRow::Pick() {
  if (ControlsPanel* p = panel.get())
    p->beginPick(row);
  else
    engine().log().warn("ControlsRow on '" + object().name() + "': panel is not set");
}
