// A kept run plays back to the same end: the run is recorded into the kept-runs folder through the
// same path a window run takes, named after its stage, deaths and time when it ends, and the
// program's --replay of that file ends in the same stage with the same deaths.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Runtime.h"
#include "engine/core/ProgramState.h"
#include "game/GameComponents.h"
#include "game/GameProgram.h"
#include "game/RunStats.h"
#include "game/StageRecords.h"
#include "tests/support/FreshProgramTest.h"
#include "tests/support/ReadFile.h"
#include "tests/support/RunProgram.h"

namespace fs = std::filesystem;

namespace {

using test_support::readFile;

// Whether `name` is a start stamp ("2026-12-25_0132") followed by `rest`.
bool stamped(const std::string& name, const std::string& rest) {
  const std::string shape = "dddd-dd-dd_dddd";
  if (name.size() != shape.size() + rest.size() || name.compare(shape.size(), std::string::npos, rest) != 0)
    return false;
  for (std::size_t i = 0; i < shape.size(); ++i)
    if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(name[i])) : name[i] != shape[i])
      return false;
  return true;
}

class KeptRun : public test_support::FreshProgramTest {
 protected:
  // The game's hooks as the program has them (the recording's header repeats --stage, the
  // practice start comes between the load and the first frame), without stored settings.
  static engine::GameHooks hooks() {
    engine::GameHooks h = gameHooks();
    h.settingsReady = {};
    return h;
  }
  // Keeps `rt`'s run in this test's runs/ folder, named by the game's facts, as a window run is.
  void keepRuns(engine::Runtime& rt) const {
    rt.keptRunsFolder = (dir_ / "runs").string();
    rt.keptRunFacts = StageRecords::facts;
  }
  std::vector<fs::path> kept() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir_ / "runs")) out.push_back(e.path());
    return out;
  }
};

TEST_F(KeptRun, IsNamedAtItsEndAndReplaysToTheSameStageAndDeaths) {
  // Three deaths in stage 1, played by a script as a player's hands would play them.
  const std::string src = SNARE_SOURCE_DIR;
  engine::CommandLineResult cl;
  {
    engine::RunOptions o;
    o.headless = true;
    o.sceneIndex = 1;
    setPracticeStage(o, 1);
    o.frames = 600;
    o.inputFile = src + "/tests/fixtures/game/three_deaths.input";
    o.arguments = {"--stage", "1"};
    std::ostringstream errors;
    engine::Runtime rt(o, hooks(), errors);
    keepRuns(rt);
    ASSERT_EQ(rt.start(), 0) << errors.str();
    rt.engine().log().setQuiet(true);
    // While it plays, the run has its live name, so a crash keeps it too.
    ASSERT_EQ(kept().size(), 1u);
    EXPECT_TRUE(stamped(kept()[0].filename().string(), "_playing.input")) << kept()[0];
    ASSERT_EQ(rt.run(), 0) << errors.str();
    ASSERT_EQ(RunStats::deaths, 3);
    EXPECT_EQ(fs::path(rt.keptRunFile()).parent_path(), dir_ / "runs");
  }
  const auto files = kept();
  ASSERT_EQ(files.size(), 1u) << "the live name is gone, no temporary is left";
  EXPECT_TRUE(stamped(files[0].filename().string(), "_stage1_d3_0-00-11.input")) << files[0];
  const std::string text = readFile(files[0]);
  EXPECT_EQ(text.rfind("# snare: --scene 1 --stage 1 --dt 0.02 --frames 600 --seed 1\n", 0), 0u) << text;

  engine::ProgramState::instance().resetAll();
  const fs::path state = dir_ / "state";
  const test_support::ProgramRun replay = test_support::runProgram(
      "snare", "--headless --replay '" + files[0].string() + "' --state '" + state.string() + "'");
  ASSERT_EQ(replay.code, 0) << replay.command << "\n" << replay.errors;
  const nlohmann::json s = nlohmann::json::parse(readFile(state));
  EXPECT_EQ(s["RunStats.deaths"], 3);
  EXPECT_EQ(s["StageRecords.stage"], 1);
  EXPECT_EQ(s["StageRecords.furthest"], 1);
  // Headless, nothing more is kept.
  EXPECT_EQ(kept().size(), 1u);
}

// The menu opened and quit at once, as a player who changed their mind: no stage was reached,
// so no "stage0" run is left beside the player's games. A run started in a stage is kept.
TEST_F(KeptRun, AMenuVisitThatReachedNoStageIsNotKept) {
  std::ofstream(dir_ / "quit.input") << "2 ui QuitButton\n";
  engine::RunOptions o;
  o.headless = true;
  o.frames = 100;
  o.inputFile = (dir_ / "quit.input").string();
  std::ostringstream errors;
  {
    engine::Runtime rt(o, hooks(), errors);
    keepRuns(rt);
    ASSERT_EQ(rt.start(), 0) << errors.str();
    rt.engine().log().setQuiet(true);
    ASSERT_EQ(kept().size(), 1u) << "kept while it plays, as any run";
    ASSERT_EQ(rt.run(), 0) << errors.str();
    EXPECT_TRUE(rt.engine().quitRequested());
    EXPECT_LT(rt.framesRun(), 100u) << "the menu's Quit ended the run";
    EXPECT_EQ(rt.keptRunFile(), "");
  }
  EXPECT_TRUE(kept().empty());
}

TEST_F(KeptRun, ARunThatNeverStartsLeavesNoFile) {
  engine::RunOptions o;
  o.headless = true;
  o.sceneIndex = 9;  // past the list: the start fails
  std::ostringstream errors;
  {
    engine::Runtime rt(o, engine::GameHooks{registerGameComponents, registerGameState, {}}, errors);
    rt.keptRunsFolder = (dir_ / "runs").string();
    ASSERT_NE(rt.start(), 0);
  }
  EXPECT_TRUE(kept().empty());
}

}  // namespace
