#pragma once
// The main menu's Replays panel: the kept runs (RunArchive), newest first, a row button each
// with when it was played, the stage reached, the deaths and the time, a page at a time. Picking
// a row watches that run (the program's --watch) and comes back to the menu after it. An empty
// folder says there are none yet. Its operations are bound to the menu's buttons.

#include <string>
#include <vector>

#include "engine/app/RunArchive.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

class ReplaysPanel : public engine::Component {
 public:
  /// The folder listed instead of the per-user runs/ folder ("" for that one): tests.
  static std::string folderOverride;

  /// The panel; inactive until opened.
  engine::ObjectRef panel;
  /// The row buttons: the Buttons of this object's children in order, one run each.
  engine::ObjectRef rows;
  /// The line under the rows: "No runs kept yet ...", or which runs the page shows.
  engine::ComponentRef<engine::Text> status;

  /// Reads the folder, shows its newest runs and the panel.
  void Open();
  /// Hides the panel.
  void Close();
  /// The next page of older runs, or the newer ones before.
  void Older();
  void Newer();
  /// Watches the run of row `row` of the page shown (a ReplaysRow's click).
  void pick(int row);

  /// The runs listed when the panel was last opened, newest first.
  const std::vector<engine::RunArchive::Entry>& runs() const { return runs_; }
  /// The first run of the page shown.
  std::size_t first() const { return first_; }

 private:
  void show();
  std::size_t rowCount() const;

  std::vector<engine::RunArchive::Entry> runs_;
  std::size_t first_ = 0;
};
