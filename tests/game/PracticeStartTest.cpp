// The practice start: the command line's --stage, the save it writes from the loaded scene's
// save points before the first frame, its errors, and the program started with it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "game/GameController.h"
#include "game/GameProgram.h"
#include "game/PracticeStart.h"
#include "tests/game/GameRun.h"

using namespace game_test;
namespace fs = std::filesystem;

namespace {

struct StageArgs {
  std::vector<std::string> args;
  int stage;       // 0: the line is refused
  int sceneIndex;  // the scene the line starts
  std::string error;
};

class StageOption : public ::testing::TestWithParam<StageArgs> {};

TEST_P(StageOption, Parses) {
  const StageArgs& c = GetParam();
  const engine::CommandLineResult r = engine::CommandLine::parse(c.args, {}, gameCommandLineOptions());
  EXPECT_EQ(r.error, c.error);
  if (c.stage == 0) return;
  EXPECT_EQ(practiceStage(r.options), c.stage);
  EXPECT_EQ(r.options.sceneIndex, c.sceneIndex);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, StageOption,
    ::testing::Values(
        // Alone it starts the game scene; an explicit --scene, before or after, wins.
        StageArgs{{"--stage", "3"}, 3, 1, ""}, StageArgs{{"--stage=7"}, 7, 1, ""},
        StageArgs{{"--scene", "0", "--stage", "1"}, 1, 0, ""},
        StageArgs{{"--stage", "2", "--scene", "0"}, 2, 0, ""},
        StageArgs{{"--stage", "0"}, 0, 0, "--stage: expected a stage from 1 to 7, got '0'"},
        StageArgs{{"--stage", "8"}, 0, 0, "--stage: expected a stage from 1 to 7, got '8'"},
        StageArgs{{"--stage", "-2"}, 0, 0, "--stage: expected a stage from 1 to 7, got '-2'"},
        StageArgs{{"--stage", "two"}, 0, 0, "--stage: expected a stage from 1 to 7, got 'two'"},
        StageArgs{{"--stage", "99999999999999999999"},
                  0,
                  0,
                  "--stage: expected a stage from 1 to 7, got '99999999999999999999'"},
        StageArgs{{"--stage"}, 0, 0, "--stage needs a value: --stage N"}));

class Practice : public GameRun {};

TEST_F(Practice, StartsTheKidAndTheViewAtTheStagesEntrySavePoint) {
  start("practice.json");
  ASSERT_EQ(PracticeStart::apply(engine(), 1), "");
  frames(1);
  // The first of stage 1's two save points, as a save there would have left things.
  EXPECT_TRUE(GameController::hasSavedGame);
  EXPECT_NEAR(GameController::playerStartPoint.x, -9.0f, 1e-5f);
  EXPECT_NEAR(GameController::playerStartPoint.y, -153.2f, 1e-4f);
  EXPECT_EQ(GameController::camPos, (engine::Vec3{0, -150, 0}));
  EXPECT_NEAR(kidPosition().x, -9.0f, 1e-5f);
  EXPECT_EQ(object("Camera").transform().position(), (engine::Vec3{0, -150, 0}));
}

TEST_F(Practice, FindsASavePointInsideASwitchedOffStageAndTracesThatStage) {
  start("practice.json");
  ASSERT_EQ(PracticeStart::apply(engine(), 2), "");
  frames(1);
  EXPECT_EQ(GameController::camPos, (engine::Vec3{0, -200, 0}));
  EXPECT_NEAR(kidPosition().x, -10.0f, 1e-5f);
  EXPECT_EQ(object("Camera").transform().position(), (engine::Vec3{0, -200, 0}));
  ASSERT_EQ(traced("stage").size(), 1u);
  EXPECT_NE(traced("stage")[0].find("\"index\":2"), std::string::npos);
  // A replay starts there again: the practice start is a save.
  tap("r");
  frames(2);
  EXPECT_NEAR(kidPosition().x, -10.0f, 1e-5f);
}

TEST_F(Practice, AStageWithoutASavePointOrOutOfRangeIsRefusedAndChangesNothing) {
  start("practice.json");
  EXPECT_EQ(PracticeStart::apply(engine(), 3),
            "--stage 3: the scene has no save point for stage 3 (a SavePoint with camPos (0, -250, 0))");
  EXPECT_EQ(PracticeStart::apply(engine(), 0), "--stage 0: there is no such stage (stages are 1 to 7)");
  EXPECT_EQ(PracticeStart::apply(engine(), 8), "--stage 8: there is no such stage (stages are 1 to 7)");
  EXPECT_FALSE(GameController::hasSavedGame);
  EXPECT_EQ(GameController::camPos, (engine::Vec3{0, -150, 0}));
}

// The program itself: the option reaches the game before the first frame, and a bad stage
// stops it with one line and exit code 2.
class PracticeProgram : public ::testing::Test {
 protected:
  struct Result {
    int code;
    std::string out;
    std::string err;
  };
  Result run(const std::string& args) {
    const fs::path dir = fs::temp_directory_path() / ("snare_practice_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string program = std::string(SNARE_BINARY_DIR) + "/snare";
    const std::string cmd = "cd '" + std::string(SNARE_SOURCE_DIR) + "' && " SNARE_LAUNCHER "'" + program +
                            "' " + args + " >'" + (dir / "out").string() + "' 2>'" + (dir / "err").string() +
                            "'";
    const int status = std::system(cmd.c_str());
    Result r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(dir / "out"), read(dir / "err")};
    fs::remove_all(dir);
    return r;
  }
  static std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(PracticeProgram, StartsTheGameSceneAtTheStage) {
  const Result r = run("--headless --stage 2 --frames 2 --state - --scene tests/fixtures/game/practice.json");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("\"hasSavedGame\":true"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"camPos\":{\"x\":0,\"y\":-200,\"z\":0}"), std::string::npos) << r.out;
}

TEST_F(PracticeProgram, ABadStageIsOneLineAndExitCodeTwo) {
  for (const std::string args :
       {"--headless --stage 9", "--headless --scene 0 --stage 1 --frames 1",
        "--headless --scene tests/fixtures/game/practice.json --stage 4 --frames 1"}) {
    const Result r = run(args);
    EXPECT_EQ(r.code, 2) << args;
    // Warnings (no sound device) may come first; the error is the one "snare:" line.
    int errorLines = 0;
    std::istringstream lines(r.err);
    for (std::string l; std::getline(lines, l);) errorLines += l.rfind("snare: --stage", 0) == 0;
    EXPECT_EQ(errorLines, 1) << args << ": " << r.err;
  }
}

}  // namespace
