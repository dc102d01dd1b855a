/*
 * Lists the kept runs and pages through them. Open reads the folder into runs_, and first_ marks
 * the first run of the page; Older and Newer move first_ by a page, and show redraws the rows and
 * the status line from the two. pick adds the row to first_, so a click matches what show last
 * drew.
 */
#include "menus/ReplaysPanel.h"

#include "engine/app/AppServices.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

std::string ReplaysPanel::folderOverride;

std::size_t ReplaysPanel::rowCount() const {
  const engine::Object* list = rows.get();
  return list ? list->children().size() : 0;
}

void ReplaysPanel::Open() {
  const std::string folder = folderOverride.empty() ? engine::RunArchive::defaultFolder() : folderOverride;
  // No folder name gives an empty list, which show reports in the status line.
  runs_ = folder.empty() ? std::vector<engine::RunArchive::Entry>{} : engine::RunArchive::list(folder);
  first_ = 0;
  if (!rows.get()) engine().log().warn("ReplaysPanel on '" + object().name() + "': rows is not set");
  show();
  if (engine::Object* p = panel.get()) p->setActive(true);
}

void ReplaysPanel::Close() {
  if (engine::Object* p = panel.get()) p->setActive(false);
}

void ReplaysPanel::Older() {
  // Moves only if a run exists there: with 10 rows and 25 runs, first_ goes 0, 10, 20 and stays.
  if (first_ + rowCount() < runs_.size()) first_ += rowCount();
  show();
}

void ReplaysPanel::Newer() {
  // Stops at 0, since the unsigned subtraction would otherwise wrap.
  first_ = first_ > rowCount() ? first_ - rowCount() : 0;
  show();
}

void ReplaysPanel::show() {
  if (engine::Object* list = rows.get()) {
    const auto& children = list->children();
    for (std::size_t i = 0; i < children.size(); ++i) {
      const std::size_t at = first_ + i;
      // A row with no run is hidden, so the keys and the mouse skip it.
      children[i]->setActive(at < runs_.size());
      if (at >= runs_.size()) continue;
      if (auto* button = children[i]->getComponent<engine::Button>()) button->text = runs_[at].label();
    }
  }
  if (engine::Text* line = status.get()) {
    if (runs_.empty())
      line->text = "No runs kept yet: every game you play is kept here.";
    else
      line->text = "Runs " + std::to_string(first_ + 1) + " to " +
                   std::to_string(std::min(runs_.size(), first_ + rowCount())) + " of " +
                   std::to_string(runs_.size()) + ", newest first";
  }
}

void ReplaysPanel::pick(int row) {
  // A negative row becomes 0 only for the cast; the next line still rejects it.
  const std::size_t at = first_ + static_cast<std::size_t>(row < 0 ? 0 : row);
  if (row < 0 || at >= runs_.size()) return;
  engine::AppServices* app = engine().system<engine::AppServices>();
  if (!app) {
    engine().log().warn("ReplaysPanel: no application services to watch '" + runs_[at].path + "' with");
    return;
  }
  app->requestWatch(runs_[at].path);
}
