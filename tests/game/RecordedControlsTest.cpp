// A run played with the player's own controls carries them in its recording's header, and the
// program's replay plays with them, so the replay equals the play. A damaged controls line is a
// clear error naming the file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/app/Runtime.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/ProgramState.h"
#include "engine/core/System.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "menus/ControlsSettings.h"
#include "player/input/PlayerInputActions.h"
#include "tests/support/FreshProgramTest.h"
#include "tests/support/ReadFile.h"
#include "tests/support/RunProgram.h"

namespace fs = std::filesystem;

namespace {

using test_support::readFile;

// The player's hands: run right, then jump with X (the rebound jump key) a few times.
class Hands : public engine::System {
 public:
  void frameBegin(engine::Engine& engine) override {
    auto& input = *engine.system<engine::InputSystem>();
    const std::uint64_t f = engine.time().frame;
    if (f == 2) input.scriptControl("d", true);
    for (std::uint64_t at : {10u, 40u, 70u}) {
      if (f == at) input.scriptControl("x", true);
      if (f == at + 12) input.scriptControl("x", false);
    }
  }
};

class RecordedControls : public test_support::FreshProgramTest {
 protected:
  void TearDown() override {
    PlayerInputActions::setPlayerControls({});
    FreshProgramTest::TearDown();
  }
  // The game's components, state and stored settings (the controls among them).
  inline static const engine::GameHooks kHooks{registerGameComponents, registerGameState,
                                               applyStoredSettings};
  // A headless run of `frames` frames of the game scene with this test's settings file.
  engine::RunOptions stageOne(std::uint64_t frames) const {
    engine::RunOptions o;
    o.headless = true;
    o.sceneIndex = 1;
    o.frames = frames;
    o.settingsFile = (dir_ / "settings.json").string();
    return o;
  }
  // The program's controls hooks: the controls in use go into recordings, a script's are applied.
  static void withControls(engine::Runtime& rt) {
    rt.controlsText = controlsInUseText;
    rt.useControls = useControlsForRun;
  }
  // Plays stage 1 with the settings file's controls, recorded as a window run is.
  void record(const std::string& settings) {
    std::ofstream(dir_ / "settings.json") << settings;
    engine::RunOptions o = stageOne(100);
    o.recordFile = (dir_ / "run.input").string();
    o.traceFile = (dir_ / "played.trace").string();
    std::ostringstream errors;
    engine::Runtime rt(o, kHooks, errors);
    withControls(rt);
    ASSERT_EQ(rt.start(), 0) << errors.str();
    // The file written as the run goes has the line from the start, should the run crash.
    live_ = readFile(dir_ / "run.input");
    rt.engine().log().setQuiet(true);
    rt.engine().addSystem(std::make_unique<Hands>());
    ASSERT_EQ(rt.run(), 0) << errors.str();
    PlayerInputActions::setPlayerControls({});  // the next program starts with the built-in map
  }
  // The program's replay of `recording`, with the trace in `trace`.
  static test_support::ProgramRun replay(const fs::path& recording, const fs::path& trace) {
    return test_support::runProgram(
        "snare", "--headless --replay '" + recording.string() + "' --trace '" + trace.string() + "'");
  }
  std::string live_;  // the recording as it stood before the first frame
};

TEST_F(RecordedControls, AReplayPlaysWithTheControlsTheRunWasPlayedWith) {
  record(R"({"controls": "Jump=key:x"})");
  const std::string recording = readFile(dir_ / "run.input");
  EXPECT_NE(recording.find("\n# controls: Jump=key:x\n"), std::string::npos) << recording;
  EXPECT_NE(live_.find("\n# controls: Jump=key:x\n"), std::string::npos) << live_;
  EXPECT_EQ(live_.substr(0, live_.find('\n')).rfind("# snare: --scene 1 --dt 0.02 --frames 0 ", 0), 0u)
      << live_;
  const std::string played = readFile(dir_ / "played.trace");
  EXPECT_NE(played.find(R"("key":"Jump")"), std::string::npos) << "X did not jump";

  ASSERT_EQ(replay(dir_ / "run.input", dir_ / "replayed.trace").code, 0);
  EXPECT_EQ(readFile(dir_ / "replayed.trace"), played);

  // Without the line the replay uses the built-in map, where X does nothing: the line is what
  // makes the replay jump, and the recording's end check sees the other outcome (exit 3).
  std::string bare = recording;
  bare.erase(bare.find("# controls: "), std::string("# controls: Jump=key:x\n").size());
  std::ofstream(dir_ / "bare.input") << bare;
  ASSERT_EQ(replay(dir_ / "bare.input", dir_ / "bare.trace").code, 3);
  EXPECT_EQ(readFile(dir_ / "bare.trace").find(R"("key":"Jump")"), std::string::npos);
}

TEST_F(RecordedControls, ARunWithTheBuiltInControlsHasNoControlsLine) {
  record(R"({"musicVolume": 0.5})");
  const std::string recording = readFile(dir_ / "run.input");
  EXPECT_EQ(recording.find("controls"), std::string::npos) << recording;
}

// A replay plays with its recording's controls: a rebind in its pause overlay holds for the
// replay, but controls built on the recording's map never reach the player's settings file.
TEST_F(RecordedControls, ARebindInAReplayLeavesTheStoredControlsAlone) {
  const std::string settings = R"({"controls": "Jump=key:x", "musicVolume": 0.25})";
  std::ofstream(dir_ / "settings.json") << settings;
  std::ofstream(dir_ / "rebind.input") << "5 +p\n6 -p\n10 ui ControlsButton\n12 ui ControlsRowJump\n"
                                          "14 +r\n15 -r\n20 ui CloseControlsButton\n";
  engine::RunOptions o = stageOne(30);
  o.inputFile = (dir_ / "rebind.input").string();
  o.traceFile = (dir_ / "rebind.trace").string();
  std::ostringstream errors;
  {
    engine::Runtime rt(o, kHooks, errors);
    withControls(rt);
    ASSERT_EQ(rt.start(), 0) << errors.str();
    rt.engine().log().setQuiet(true);
    ASSERT_EQ(rt.run(), 0) << errors.str();
    // The pick took hold for the replay, on the script's (built-in) map, and the panel said how.
    EXPECT_EQ(controlsInUseText(), "Jump=key:r,key:shift,key:k,pad:buttonSouth;Replay=key:space");
    EXPECT_TRUE(controlsAreRunOnly());
    const engine::Object* status = rt.engine().scene().find("ControlsStatus");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->getComponent<engine::Text>()->text, "Jump: R (Replay changed too) (this replay only)");
  }
  EXPECT_EQ(readFile(dir_ / "settings.json"), settings);
  const std::string trace = readFile(dir_ / "rebind.trace");
  EXPECT_NE(
      trace.find(
          R"("ev":"controls","change":"pick","row":"Jump","controls":"Jump=key:r,key:shift,key:k,pad:buttonSouth;Replay=key:space","stored":false)"),
      std::string::npos)
      << trace;

  // The next run is the player's own again: their stored controls, and a change is stored.
  engine::RunOptions menu;
  menu.headless = true;
  menu.settingsFile = o.settingsFile;
  engine::Runtime next(
      menu, engine::GameHooks{registerGameComponents, registerGameState, applyStoredSettings}, errors);
  ASSERT_EQ(next.start(), 0) << errors.str();
  EXPECT_FALSE(controlsAreRunOnly());
  EXPECT_EQ(controlsInUseText(), "Jump=key:x");
  const auto mine = engine::BindingOverrides::parse("Jump=key:y");
  ASSERT_TRUE(mine);
  EXPECT_TRUE(storeControls(next.engine(), *mine));
  EXPECT_NE(readFile(dir_ / "settings.json").find(R"("controls": "Jump=key:y")"), std::string::npos);
}

TEST_F(RecordedControls, ADamagedControlsLineIsAnErrorNamingTheFileAndLine) {
  std::ofstream(dir_ / "bad.input") << "# snare: --scene 1 --dt 0.02 --frames 10 --seed 1\n"
                                       "# controls: Jump=key:x;Move.up\n"
                                       "3 +d\n";
  const test_support::ProgramRun bad = replay(dir_ / "bad.input", dir_ / "bad.trace");
  ASSERT_EQ(bad.code, 2);
  const std::string& errors = bad.errors;
  EXPECT_EQ(errors.rfind("snare: " + (dir_ / "bad.input").string() + ":2: the controls line is damaged: ", 0),
            0u)
      << errors;
}

}  // namespace
