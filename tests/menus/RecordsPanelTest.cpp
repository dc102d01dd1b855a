// The menu's Records panel: each stage's best and the whole game's, from the settings file, with
// a dash where there is none yet; reached by keys and left with its close button.
#include <string>

#include "engine/ui/Text.h"
#include "tests/menus/MenuTestSupport.h"

using namespace menu_test;

namespace {

TEST_F(MenuRun, TheRecordsPanelListsEachStagesBestAndTheGames) {
  writeSettings(R"({"best.stage1.seconds": 12.7, "best.stage1.deaths": 1, "best.stage3.seconds": 61,
                    "best.game.seconds": 754, "best.game.deaths": 30})");
  startMenu();
  frames();
  EXPECT_FALSE(object("RecordsPanel").activeSelf());
  act("RecordsButton");
  frames();
  ASSERT_TRUE(object("RecordsPanel").activeSelf());
  const char* rows[] = {"Stage 1   0:12   1 death",
                        "Stage 2   -",
                        "Stage 3   1:01",
                        "Stage 4   -",
                        "Stage 5   -",
                        "Stage 6   -",
                        "Stage 7   -",
                        "Whole game   12:34   30 deaths"};
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(widget<engine::Text>("RecordsRow" + std::to_string(i)).text, rows[i]) << i;
  // The panel holds the focus on its close button, which closes it.
  EXPECT_EQ(ui().focused()->object().name(), "CloseRecordsButton");
  ui().navigate(engine::UiNav::Submit);
  frames();
  EXPECT_FALSE(object("RecordsPanel").activeSelf());
  EXPECT_EQ(ui().focused()->object().name(), "RecordsButton");
}

}  // namespace
