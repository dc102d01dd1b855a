/*
 * Fills the Records rows from the settings each time the panel opens, then shows it; closing only
 * hides it. A missing row list gives a warning, and the panel still opens.
 */
#include "menus/RecordsPanel.h"

#include <cstddef>

#include "engine/app/SettingsStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/StageIndex.h"
#include "game/StageRecords.h"

void RecordsPanel::Open() {
  engine::SettingsStore* settings = engine().system<engine::SettingsStore>();
  if (engine::Object* list = rows.get()) {
    const auto& children = list->children();
    // Stages 1 to 7, then the whole game (stage 0 to StageRecords).
    for (std::size_t i = 0; i < children.size() && i <= static_cast<std::size_t>(StageIndex::kCount); ++i) {
      auto* text = children[i]->getComponent<engine::Text>();
      // A child without a Text still uses up its stage number, so the rows after it keep theirs.
      if (!text) continue;
      const int stage = i < static_cast<std::size_t>(StageIndex::kCount) ? static_cast<int>(i) + 1 : 0;
      // With no settings store the row shows a default Best.
      const StageRecords::Best best = settings ? StageRecords::best(*settings, stage) : StageRecords::Best{};
      text->text = StageRecords::recordLine(stage, best);
    }
  } else {
    engine().log().warn("RecordsPanel on '" + object().name() + "': rows is not set");
  }
  if (engine::Object* p = panel.get()) p->setActive(true);
}

void RecordsPanel::Close() {
  if (engine::Object* p = panel.get()) p->setActive(false);
}
