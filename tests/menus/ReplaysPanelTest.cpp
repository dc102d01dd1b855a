// The menu's Replays panel: the kept runs of the folder, newest first, a row each with when it
// was played, the stage, the deaths and the time, a page of eight at a time; an empty folder says
// so; picking a row asks the program to watch that file.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/AppServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menus/ReplaysPanel.h"
#include "tests/menus/MenuTestSupport.h"

using namespace menu_test;

namespace {

class ReplaysRun : public MenuRun {
 protected:
  void SetUp() override {
    MenuRun::SetUp();
    runs_ = dir_ / "runs";
    fs::create_directories(runs_);
    ReplaysPanel::folderOverride = runs_.string();
  }
  void TearDown() override {
    ReplaysPanel::folderOverride.clear();
    engine::RunArchive::setLiveRun("");
    MenuRun::TearDown();
  }
  // A kept run written `minutesAgo` minutes ago.
  void keep(const std::string& name, int minutesAgo) {
    std::ofstream(runs_ / name) << "# snare: --scene 0 --dt 0.02 --frames 10 --seed 1\n";
    fs::last_write_time(runs_ / name, fs::file_time_type::clock::now() - std::chrono::minutes(minutesAgo));
  }
  std::string row(int i) { return widget<engine::Button>("ReplaysRow" + std::to_string(i)).text; }
  bool shown(int i) { return object("ReplaysRow" + std::to_string(i)).activeSelf(); }
  std::string status() { return widget<engine::Text>("ReplaysStatus").text; }

  fs::path runs_;
};

TEST_F(ReplaysRun, ListsTheKeptRunsNewestFirstAndWatchesThePickedOne) {
  keep("2026-12-24_2210_stage2_d1_0-03-07.input", 90);
  keep("2026-12-25_0132_stage4_d12_0-05-31.input", 5);
  keep("2026-12-25_0132_stage4_d12_0-05-31-2.input", 6);  // a second run of the same minute
  keep("2026-12-25_0040_playing.input", 60);              // a run that never ended (a crash)
  keep("2026-12-25_0200_playing.input", 1);               // the one being played now
  engine::RunArchive::setLiveRun((runs_ / "2026-12-25_0200_playing.input").string());
  std::ofstream(runs_ / "notes.txt") << "not a run\n";
  fs::create_directories(runs_ / "folder.input");
  startMenu();
  frames();
  act("ReplaysButton");
  frames();
  ASSERT_TRUE(object("ReplaysPanel").activeSelf());
  const std::vector<std::string> rows = {
      "2026-12-25 01:32  stage 4  12 deaths  0:05:31", "2026-12-25 01:32  stage 4  12 deaths  0:05:31",
      "2026-12-25 00:40  (unfinished)", "2026-12-24 22:10  stage 2  1 death  0:03:07"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(shown(i)) << i;
    EXPECT_EQ(row(i), rows[static_cast<std::size_t>(i)]) << i;
  }
  for (int i = 4; i < 8; ++i) EXPECT_FALSE(shown(i)) << "a row with no run is hidden: " << i;
  EXPECT_EQ(status(), "Runs 1 to 4 of 4, newest first");

  act("ReplaysRow1");
  EXPECT_EQ(app().watchRequest(), (runs_ / "2026-12-25_0132_stage4_d12_0-05-31-2.input").string());
  EXPECT_TRUE(engine().quitRequested()) << "the menu's run ends so that the watch can start";
}

TEST_F(ReplaysRun, PagesThroughMoreRunsThanRowsAndSaysWhenThereAreNone) {
  startMenu();
  frames();
  act("ReplaysButton");
  frames();
  EXPECT_EQ(status(), "No runs kept yet: every game you play is kept here.");
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(shown(i));
  act("CloseReplaysButton");

  for (int i = 0; i < 10; ++i)
    keep("2026-12-25_01" + std::to_string(10 + i) + "_stage1_d" + std::to_string(i) + "_0-00-1" +
             std::to_string(i) + ".input",
         100 - i);
  act("ReplaysButton");
  frames();
  EXPECT_EQ(row(0), "2026-12-25 01:19  stage 1  9 deaths  0:00:19");
  EXPECT_EQ(status(), "Runs 1 to 8 of 10, newest first");
  act("ReplaysOlderButton");
  EXPECT_EQ(row(0), "2026-12-25 01:11  stage 1  1 death  0:00:11");
  EXPECT_EQ(row(1), "2026-12-25 01:10  stage 1  0 deaths  0:00:10");
  EXPECT_FALSE(shown(2));
  EXPECT_EQ(status(), "Runs 9 to 10 of 10, newest first");
  act("ReplaysOlderButton");  // no older page: stays
  EXPECT_EQ(status(), "Runs 9 to 10 of 10, newest first");
  act("ReplaysNewerButton");
  EXPECT_EQ(row(0), "2026-12-25 01:19  stage 1  9 deaths  0:00:19");
}

}  // namespace
