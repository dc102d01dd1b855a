/*
 * Hands the row's page position to its panel, which finds the run from it.
 */
#include "menus/ReplaysRow.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "menus/ReplaysPanel.h"

void ReplaysRow::Pick() {
  if (ReplaysPanel* p = panel.get())
    p->pick(row);
  else
    engine().log().warn("ReplaysRow on '" + object().name() + "': panel is not set");
}
