// Pausing the game scene: P (or the pad's Start) stops the whole world, the overlay's buttons
// work by keyboard, a replay still replays, and a resumed run goes on exactly where it stopped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/AppServices.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/DrawContext.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/GameController.h"
#include "game/PauseMenu.h"
#include "game/RunStats.h"
#include "menus/ControlsLayout.h"
#include "player/input/PlayerInputActions.h"
#include "tests/game/GameRun.h"
#include "tests/support/ReadFile.h"

using namespace game_test;
namespace fs = std::filesystem;

namespace {

// The final battle: a timeline, spawning routines, moving eyes, random positions and the video
// all run at once from its first second, so a pause inside it shows any part that slips.
constexpr int kBattle = 6;

class Pause : public GameRun {
 protected:
  PauseMenu& menu() { return *object("Overlay").getComponent<PauseMenu>(); }
  // Every object's place and activity, by a name made unique by its order.
  std::map<std::string, std::string> world() {
    std::map<std::string, std::string> out;
    int n = 0;
    for (const auto& o : engine().scene().objects()) {
      const engine::Vec3 p = o->transform().position();
      std::ostringstream s;
      s << p.x << "," << p.y << "," << o->activeInHierarchy();
      out[std::to_string(n++) + ":" + o->name()] = s.str();
    }
    return out;
  }
  std::string focusName() {
    engine::Selectable* f = engine().system<engine::UiSystem>()->focused();
    return f ? f->object().name() : "";
  }
};

TEST_F(Pause, WhilePausedNothingInTheWorldMovesAndTheClockStops) {
  start("", kBattle);
  press("d");
  frames(30);
  tap("p");
  ASSERT_TRUE(engine().worldPaused());
  EXPECT_TRUE(engine().system<engine::AudioSystem>()->paused());
  EXPECT_TRUE(object("PausePanel").activeSelf());
  const auto before = world();
  const double time = engine().time().time;
  const double played = RunStats::playTime;
  const std::size_t lines = trace_.size();
  // Held and pressed keys do nothing to the Kid: no strike, no shot, no jump, no run.
  tap("j");
  tap("space");
  frames(40);
  EXPECT_EQ(world(), before);
  EXPECT_EQ(engine().time().time, time);
  EXPECT_EQ(RunStats::playTime, played);
  EXPECT_EQ(trace_.size(), lines) << trace_.back();

  tap("p");
  EXPECT_FALSE(engine().worldPaused());
  EXPECT_FALSE(engine().system<engine::AudioSystem>()->paused());
  EXPECT_FALSE(object("PausePanel").activeSelf());
  frames(5);
  EXPECT_NE(world(), before);
  EXPECT_GT(RunStats::playTime, played);
  EXPECT_EQ(traced("pause"), (std::vector<std::string>{R"({"frame":30,"t":0.6,"ev":"pause","on":true})",
                                                       R"({"frame":73,"t":0.6,"ev":"pause","on":false})"}));
}

TEST_F(Pause, ReplayWhilePausedReloadsTheSceneUnpaused) {
  start();
  frames(10);
  tap("p");
  ASSERT_TRUE(engine().worldPaused());
  clearTrace();
  tap("r");
  EXPECT_FALSE(engine().worldPaused());
  EXPECT_FALSE(engine().system<engine::AudioSystem>()->paused());
  EXPECT_EQ(traced("scene").size(), 1u);
  EXPECT_EQ(traced("pause").size(), 1u);
  EXPECT_FALSE(object("PausePanel").activeSelf());
  EXPECT_FALSE(menu().paused());
  const engine::Vec3 at = kidPosition();
  press("d");
  frames(10);
  EXPECT_GT(kidPosition().x, at.x);  // the reloaded game runs
}

TEST_F(Pause, TheOverlaysButtonsWorkByKeyboard) {
  start();
  frames(5);
  tap("p");
  frames(1);
  EXPECT_EQ(focusName(), "ResumeButton");
  EXPECT_NE(object("PauseDeaths").getComponent<engine::Text>()->text.find("Deaths: 0"), std::string::npos);
  EXPECT_EQ(object("PauseTime").getComponent<engine::Text>()->text, "Time: 0:00:00");

  // Controls shows the bindings of the action map itself, and closes again.
  tap("downArrow");
  EXPECT_EQ(focusName(), "ControlsButton");
  tap("enter");
  ASSERT_TRUE(object("ControlsPanel").activeSelf());
  EXPECT_EQ(object("ControlsRowPause").getComponent<engine::Button>()->text, "Pause:  P   |   pad start");
  EXPECT_EQ(object("ControlsRowReplay").getComponent<engine::Button>()->text, "Replay:  R   |   no pad");
  EXPECT_EQ(focusName(), "ControlsRowMoveUp");
  std::string error;
  ASSERT_TRUE(engine().system<engine::UiSystem>()->scriptAction("CloseControlsButton", std::nullopt, error))
      << error;
  EXPECT_FALSE(object("ControlsPanel").activeSelf());
  EXPECT_TRUE(engine().worldPaused());
  frames(1);  // the focus goes back when the interface next looks
  EXPECT_EQ(focusName(), "ControlsButton");

  tap("upArrow");
  tap("enter");  // Resume
  EXPECT_FALSE(engine().worldPaused());

  // Quit in the overlay quits, as the quit key does.
  tap("p");
  tap("downArrow");
  tap("downArrow");
  EXPECT_EQ(focusName(), "PauseQuitButton");
  tap("enter");
  EXPECT_TRUE(engine().quitRequested());
}

TEST_F(Pause, LosingTheFocusPausesAndOnlyThePlayerResumes) {
  start();
  frames(5);
  engine::AppServices& app = *engine().system<engine::AppServices>();
  app.noteFocusLost();
  frames(1);
  ASSERT_TRUE(engine().worldPaused());
  app.noteFocusLost();  // lost again while paused: no second pause after resuming
  frames(20);
  EXPECT_TRUE(engine().worldPaused());
  tap("p");
  frames(20);
  EXPECT_FALSE(engine().worldPaused());
  EXPECT_EQ(traced("pause").size(), 2u);
}

// The save note and the stage card stand still while paused, so they hide behind nothing: they
// go while the overlay shows and come back as they were. The save note names the keys that save
// as the player has bound them, also after a rebind in the overlay's Controls panel.
TEST_F(Pause, PromptsHideWhilePausedAndTheSaveNoteFollowsARebind) {
  start();
  frames(20);  // the Kid stands in the start's save point; the stage card shows
  engine::Text& note = *object("SavePromptText").getComponent<engine::Text>();
  engine::Text& card = *object("StageCardText").getComponent<engine::Text>();
  ASSERT_TRUE(note.enabled());
  ASSERT_TRUE(card.enabled());
  EXPECT_EQ(note.text, "Z / J: save");
  tap("p");
  EXPECT_FALSE(note.enabled());
  EXPECT_FALSE(card.enabled());
  EXPECT_FALSE(object("SavePrompt").getComponent<engine::Image>()->enabled());
  EXPECT_EQ(object("PauseHint").getComponent<engine::Text>()->text, "P / pad start: resume    R: replay");

  // Save on V, picked in the overlay's Controls panel.
  engine::UiSystem& ui = *engine().system<engine::UiSystem>();
  std::string error;
  ASSERT_TRUE(ui.scriptAction("ControlsButton", std::nullopt, error)) << error;
  ASSERT_TRUE(ui.scriptAction("ControlsRowSave", std::nullopt, error)) << error;
  tap("v");
  ASSERT_TRUE(ui.scriptAction("CloseControlsButton", std::nullopt, error)) << error;
  EXPECT_FALSE(note.enabled());
  tap("p");
  EXPECT_TRUE(note.enabled());
  EXPECT_TRUE(card.enabled());
  frames(1);
  EXPECT_EQ(note.text, "V / J: save");

  // Replay and Pause rebound: the overlay's hint names the new keys at once, still paused with
  // the panel open, and after it closes; Reset puts the built-in keys back in it.
  engine::Text& hint = *object("PauseHint").getComponent<engine::Text>();
  tap("p");
  ASSERT_TRUE(ui.scriptAction("ControlsButton", std::nullopt, error)) << error;
  ASSERT_TRUE(ui.scriptAction("ControlsRowReplay", std::nullopt, error)) << error;
  tap("f");
  EXPECT_EQ(hint.text, "P / pad start: resume    F: replay");
  ASSERT_TRUE(ui.scriptAction("ControlsRowPause", std::nullopt, error)) << error;
  tap("o");
  ASSERT_TRUE(ui.scriptAction("CloseControlsButton", std::nullopt, error)) << error;
  ASSERT_TRUE(engine().worldPaused());
  EXPECT_EQ(hint.text, "O / pad start: resume    F: replay");
  tap("o");  // the new Pause key resumes
  EXPECT_FALSE(engine().worldPaused());
  tap("o");
  ASSERT_TRUE(ui.scriptAction("ControlsButton", std::nullopt, error)) << error;
  ASSERT_TRUE(ui.scriptAction("ControlsReset", std::nullopt, error)) << error;
  EXPECT_EQ(hint.text, "P / pad start: resume    R: replay");
  PlayerInputActions::setPlayerControls({});  // the controls live as long as the program
}

// Draws nothing; measures a text as a font whose letters are 0.6 of its height wide, and keeps
// the rectangles the pieces paint.
class MeasuringDraw : public engine::DrawContext {
 public:
  std::vector<std::pair<engine::Vec2, engine::Vec2>> rects;  // top-left and size, window pixels
  const engine::WorldView& view() const override { return view_; }
  engine::SpriteLibrary& sprites() override { return sprites_; }
  void drawPose(const engine::Object&, engine::Vec3&, engine::Quat&) override {}
  void quad(const engine::Sprite&, const engine::Vec2[4], engine::Rgba, float, float, float, float) override {
  }
  void text(std::string_view, std::string_view, float, engine::Vec2, engine::TextAlign,
            engine::Rgba) override {}
  engine::Vec2 measureText(std::string_view text, std::string_view, float pixelHeight) override {
    return {0.6f * pixelHeight * static_cast<float>(text.size()), pixelHeight};
  }
  void rect(engine::Vec2 topLeft, engine::Vec2 size, engine::Rgba) override {
    rects.emplace_back(topLeft, size);
  }
  void line(engine::Vec2, engine::Vec2, engine::Rgba) override {}

 private:
  engine::WorldView view_;
  engine::SpriteLibrary sprites_;
};

// With the pad layout the save note names three controls: its dark backing widens to hold the
// text at every window size, and keeps its own width for a short note. The pause hint, naming
// as many, goes on two lines rather than past the overlay's frame.
TEST_F(Pause, WithThePadLayoutTheSaveNoteAndThePauseHintFit) {
  start();
  ControlsLayout pad(PlayerInputActions::builtInData(), {});
  pad.takePadLayout();
  PlayerInputActions::setPlayerControls(pad.overrides());
  frames(20);  // the Kid stands in the start's save point
  engine::Text& note = *object("SavePromptText").getComponent<engine::Text>();
  engine::Image& backing = *object("SavePrompt").getComponent<engine::Image>();
  ASSERT_TRUE(backing.enabled());
  EXPECT_EQ(note.text, "Z / J / pad west: save");
  const engine::UiRect laidOut = backing.rect();
  for (const engine::Letterbox box :
       {engine::Letterbox{0, 0, 800, 450, 1.25f, false}, engine::Letterbox{0, 0, 1920, 1080, 3.0f, true}}) {
    SCOPED_TRACE(box.w);
    MeasuringDraw dc;
    engine::UiPaint paint{dc, box};
    for (const char* text : {"Z / J / pad west: save", "Saved"}) {
      note.text = text;
      dc.rects.clear();
      backing.paint(paint, laidOut);
      ASSERT_EQ(dc.rects.size(), 1u);
      const auto [at, size] = dc.rects[0];
      // The text as paintUiText centres it in the note's rectangle, in window pixels.
      const engine::UiRect tr = paint.toWindow(note.rect());
      const float width = dc.measureText(text, "default", note.fontSize * box.scale).x;
      const float left = tr.x + (tr.w - width) * 0.5f;
      EXPECT_LE(at.x, left - backing.fitMargin * box.scale + 0.01f) << text;
      EXPECT_GE(at.x + size.x, left + width + backing.fitMargin * box.scale - 0.01f) << text;
      EXPECT_GE(size.x, laidOut.w * box.scale - 0.01f) << text;
      if (std::string(text) == "Saved") {
        EXPECT_NEAR(size.x, laidOut.w * box.scale, 0.01f) << "a short note keeps the backing's own width";
      }
    }
  }
  tap("p");
  EXPECT_EQ(object("PauseHint").getComponent<engine::Text>()->text,
            "P / pad start: resume\nR / pad right shoulder / pad north: replay");
  PlayerInputActions::setPlayerControls({});  // the controls live as long as the program
}

// An input script pressing P through the built program: with the paused frames taken out, the
// trace and the end state equal those of the same run without the pause.
using test_support::readFile;

class PausedScript : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("snare_pause_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the final battle headless with `script`; the trace's lines and the state dump.
  std::pair<std::vector<std::string>, std::string> run(const std::string& name, const std::string& script,
                                                       int frames) {
    const fs::path input = dir_ / (name + ".input");
    std::ofstream(input) << script;
    const fs::path trace = dir_ / (name + ".trace");
    const fs::path state = dir_ / (name + ".state");
    const std::string cmd = std::string(SNARE_LAUNCHER) + SNARE_BINARY_DIR +
                            "/snare --headless --scene 1 --stage 6 --frames " + std::to_string(frames) +
                            " --input " + input.string() + " --trace " + trace.string() + " --state " +
                            state.string() + " 2>/dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::vector<std::string> lines;
    std::istringstream in(readFile(trace));
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return {lines, readFile(state)};
  }
  fs::path dir_;
};

TEST_F(PausedScript, TheRestOfTheRunIsTheRunWithoutThePauseShifted) {
  constexpr int kAt = 40, kFor = 50;
  const auto [plain, plainState] = run("plain", "5 +d\n60 -d\n70 +space\n75 -space\n", 300);
  const auto [paused, pausedState] =
      run("paused", "5 +d\n40 +p\n41 -p\n90 +p\n91 -p\n110 -d\n120 +space\n125 -space\n", 300 + kFor);
  EXPECT_EQ(pausedState, plainState);

  std::vector<std::string> shifted;
  const std::string head = "{\"frame\":";
  for (const std::string& l : paused) {
    if (l.find(R"("ev":"pause")") != std::string::npos ||
        l.find(R"("name":"PausePanel")") != std::string::npos)
      continue;
    ASSERT_EQ(l.rfind(head, 0), 0u) << l;
    const std::size_t comma = l.find(',', head.size());
    const int f = std::stoi(l.substr(head.size(), comma - head.size()));
    ASSERT_FALSE(f >= kAt && f < kAt + kFor) << "something happened while paused: " << l;
    shifted.push_back(f >= kAt + kFor ? head + std::to_string(f - kFor) + l.substr(comma) : l);
  }
  EXPECT_GT(plain.size(), 50u);  // the battle is busy
  EXPECT_EQ(shifted, plain);
}

}  // namespace

// The pauses nobody pressed (the window's focus lost, the pad pulled out) happen while a run is
// recorded, are written into its script, and its replay pauses on the same frames.
TEST_F(PausedScript, PausesNobodyPressedAreRecordedAndReplayOnTheSameFrames) {
  const fs::path script = dir_ / "hands.input";
  std::ofstream(script) << "0 +pad\n5 +d\n20 focus-lost\n30 +p\n31 -p\n50 -pad\n70 +p\n71 -p\n";
  const fs::path recording = dir_ / "run.input";
  const std::string snare = std::string(SNARE_LAUNCHER) + SNARE_BINARY_DIR + "/snare --headless ";
  const std::string recordCmd = snare + "--scene 1 --stage 1 --frames 100 --input " + script.string() +
                                " --record " + recording.string() + " --trace " +
                                (dir_ / "played.trace").string() + " 2>/dev/null";
  ASSERT_EQ(std::system(recordCmd.c_str()), 0) << recordCmd;
  const std::string played = readFile(dir_ / "played.trace");
  std::vector<std::string> pauses;
  std::istringstream lines(played);
  for (std::string l; std::getline(lines, l);)
    if (l.find(R"("ev":"pause")") != std::string::npos) pauses.push_back(l.substr(0, l.find(',')));
  EXPECT_EQ(pauses, (std::vector<std::string>{R"({"frame":20)", R"({"frame":30)", R"({"frame":50)",
                                              R"({"frame":70)"}))
      << played;
  const std::string recorded = readFile(recording);
  EXPECT_NE(recorded.find("\n20 focus-lost\n"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("\n0 +pad\n"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("\n50 -pad\n"), std::string::npos) << recorded;

  const std::string replayCmd = snare + "--replay " + recording.string() + " --trace " +
                                (dir_ / "replayed.trace").string() + " 2>/dev/null";
  ASSERT_EQ(std::system(replayCmd.c_str()), 0) << replayCmd;
  EXPECT_EQ(readFile(dir_ / "replayed.trace"), played);
}
