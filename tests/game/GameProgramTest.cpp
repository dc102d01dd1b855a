// What the game hands the engine's runtime: its options in their places on the command line
// and in --help, and a run with its hooks, whose state dump ends with "kid" and whose practice
// start is written after the first load.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/Runtime.h"
#include "engine/core/ProgramState.h"
#include "game/GameProgram.h"
#include "tests/support/FreshProgramTest.h"
#include "tests/support/ReadFile.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> helpLines() {
  std::vector<std::string> out;
  std::istringstream in(engine::CommandLine::helpText(gameCommandLineOptions()));
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// The line after the one of `option`, or "" when there is none.
std::string lineAfter(const std::vector<std::string>& lines, const std::string& option) {
  for (std::size_t i = 0; i + 1 < lines.size(); ++i)
    if (lines[i].starts_with("  " + option + " ")) return lines[i + 1];
  return "";
}

TEST(GameProgram, TheGamesOptionsStandWhereTheHelpHasAlwaysListedThem) {
  const std::vector<std::string> lines = helpLines();
  EXPECT_EQ(
      lineAfter(lines, "--scene"),
      "  --stage N             practice start: the game scene as if saved at stage N's entry save point "
      "(1 to 7)");
  EXPECT_EQ(lineAfter(lines, "--list-components"),
            "  --deaths FILE         write one JSON line per death of the Kid (frame, stage, place, killer) "
            "to FILE");
  EXPECT_TRUE(lineAfter(lines, "--stage").starts_with("  --frames N  "));
  EXPECT_TRUE(lineAfter(lines, "--deaths").starts_with("  --help  "));
}

struct GameLine {
  std::vector<std::string> args;
  std::string error;  // "" for a good line
  std::optional<int> stage;
  std::string deaths;
  int sceneIndex;
};

class GameLines : public ::testing::TestWithParam<GameLine> {};

TEST_P(GameLines, Parse) {
  const GameLine& c = GetParam();
  const engine::CommandLineResult r = engine::CommandLine::parse(c.args, {}, gameCommandLineOptions());
  EXPECT_EQ(r.error, c.error);
  if (!r.ok()) return;
  EXPECT_EQ(practiceStage(r.options), c.stage);
  EXPECT_EQ(deathsFile(r.options), c.deaths);
  EXPECT_EQ(r.options.sceneIndex, c.sceneIndex);
}

INSTANTIATE_TEST_SUITE_P(
    GameProgram, GameLines,
    ::testing::Values(
        GameLine{{"--stage", "07", "--deaths", "d.jsonl"}, "", 7, "d.jsonl", 1},
        GameLine{{"--deaths=d.jsonl"}, "", std::nullopt, "d.jsonl", 0},
        GameLine{{"--stage", "+3"}, "--stage: expected a stage from 1 to 7, got '+3'", {}, "", 0},
        GameLine{{"--deaths", "-"}, "--deaths: expected a file to write the deaths to, got '-'", {}, "", 0},
        GameLine{{"--deaths="}, "--deaths: expected a file to write the deaths to, got ''", {}, "", 0},
        GameLine{{"--deaths"}, "--deaths needs a value: --deaths FILE", {}, "", 0}));

class GameHooksRun : public test_support::FreshProgramTest {
 protected:
  // Runs the line in this process with the game's hooks, as the program does, from the state a
  // launch begins with; the state dump, read back in its own order.
  nlohmann::ordered_json run(std::vector<std::string> args) {
    engine::ProgramState::instance().resetAll();
    const std::string state = (dir_ / "state").string();
    args.insert(args.end(), {"--headless", "--state", state});
    const engine::CommandLineResult cl = engine::CommandLine::parse(args, {}, gameCommandLineOptions());
    EXPECT_TRUE(cl.ok()) << cl.error;
    std::ostringstream errors;
    {
      engine::Runtime rt(cl.options, gameHooks(), errors);
      EXPECT_EQ(rt.run(), engine::CommandLine::kExitOk) << errors.str();
    }
    return nlohmann::ordered_json::parse(test_support::readFile(state));
  }
};

TEST_F(GameHooksRun, TheDumpEndsWithTheKidAndThePracticeStartIsWrittenBeforeTheFirstFrame) {
  const std::string practice = std::string(SNARE_SOURCE_DIR) + "/tests/fixtures/game/practice.json";
  const nlohmann::ordered_json s = run({"--scene", practice, "--stage", "2", "--frames", "1"});
  ASSERT_TRUE(s.is_object());
  EXPECT_EQ(s.items().begin().key(), "isGameAlive");  // the game's state entries first
  auto last = s.end();
  --last;
  EXPECT_EQ(last.key(), "kid");
  EXPECT_EQ(s["hasSavedGame"], true);
  EXPECT_NEAR(s["kid"]["x"].get<double>(), -10.0, 1e-5);

  // The menu has no Kid.
  const nlohmann::ordered_json menu = run({"--scene", "0", "--frames", "1"});
  EXPECT_TRUE(menu["kid"].is_null()) << menu.dump();
  EXPECT_EQ(menu["hasSavedGame"], false);
}

}  // namespace
