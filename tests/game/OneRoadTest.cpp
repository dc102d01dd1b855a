// One road through the system, played headless from an input script on the real game scene:
// the Kid saves, runs into a hazard and dies; R brings it back at the save, with the camera
// on that save's point. Through the built program (its state dump) and in this process (the
// camera rig, which the dump does not show).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/GameController.h"
#include "game/RunStats.h"
#include "tests/game/GameRun.h"
#include "tests/support/ReadFile.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

using namespace game_test;
namespace fs = std::filesystem;

namespace {

const std::string kScript = kFixtures + "one_road.input";

using test_support::readFile;

class OneRoad : public GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    dir_ = test_support::freshTempFolder("one_road");
  }
  void TearDown() override {
    GameRun::TearDown();
    fs::remove_all(dir_);
  }

  /// Runs build/snare on scene 1 with the script for `frames` frames; returns the state dump.
  std::string runProgram(int frames) {
    const fs::path state = dir_ / "state", trace = dir_ / "trace";
    const test_support::ProgramRun run = test_support::runProgram(
        "snare", "--headless --scene 1 --frames " + std::to_string(frames) + " --input '" + kScript +
                     "' --trace '" + trace.string() + "' --state '" + state.string() + "'");
    EXPECT_EQ(run.code, 0) << run.command << "\n" << run.errors;
    trace_ = readFile(trace);
    return readFile(state);
  }

  fs::path dir_;
  std::string trace_;
};

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(OneRoad, TheProgramDiesOnTheHazardAndReplaysAtTheSave) {
  const std::string dead = runProgram(140);
  EXPECT_TRUE(has(dead, "\"isGameAlive\":false")) << dead;
  EXPECT_TRUE(has(dead, "\"kid\":null")) << dead;
  EXPECT_TRUE(has(dead, "\"hasSavedGame\":true")) << dead;
  EXPECT_TRUE(has(dead, "\"RunStats.deaths\":1")) << dead;
  EXPECT_TRUE(has(trace_, R"("ev":"sound","key":"Death")")) << trace_;
  EXPECT_TRUE(has(trace_, R"("ev":"log","line":"已保存")")) << trace_;
  EXPECT_TRUE(has(trace_, R"("ev":"destroy","name":"Kid")")) << trace_;

  const std::string back = runProgram(170);
  EXPECT_TRUE(has(back, "\"isGameAlive\":true")) << back;
  EXPECT_TRUE(has(back, "\"scene\":1")) << back;
  EXPECT_TRUE(has(back, "\"camPos\":{\"x\":0,\"y\":-150,\"z\":0}")) << back;
  EXPECT_TRUE(has(back, "\"playerTransform\":\"Kid\"")) << back;
  // The Kid stands exactly where it saved.
  const auto saved = back.substr(back.find("\"playerStartPoint\":") + 19);
  const auto kid = back.substr(back.find("\"kid\":") + 6);
  EXPECT_EQ(saved.substr(0, saved.find('}') + 1), kid.substr(0, kid.find('}') + 1)) << back;
  EXPECT_FALSE(has(back, "\"playerStartPoint\":{\"x\":-11,")) << "the save should not be the scene's start";
}

TEST_F(OneRoad, InProcessTheCameraStandsOnTheSavesPoint) {
  engine::RunOptions o;
  o.headless = true;
  o.sceneIndex = 1;
  o.inputFile = kScript;
  o.frames = 170;
  runtime_ = std::make_unique<engine::Runtime>(
      o, engine::GameHooks{registerGameComponents, registerGameState, {}}, errors_);
  ASSERT_EQ(runtime_->start(), 0) << errors_.str();
  engine().log().setQuiet(true);
  ASSERT_EQ(runtime_->run(), 0) << errors_.str();
  ASSERT_NE(kid(), nullptr);
  EXPECT_TRUE(GameController::isGameAlive);
  EXPECT_EQ(kidPosition(), GameController::playerStartPoint);
  EXPECT_EQ(object("Main Camera").transform().position(), (engine::Vec3{0, -150, 0}));
  EXPECT_EQ(RunStats::deaths, 1);
}

}  // namespace
