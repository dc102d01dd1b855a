// The Controls panel and the player's stored controls, through the real menu and game scenes:
// picking by key press, swaps, Escape, Reset, the pad layout, the settings file read at the
// next start, pads plugged in while the game runs and a pad pulled out pausing it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/BindingLabel.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Text.h"
#include "game/PauseMenu.h"
#include "menus/BindingsText.h"
#include "menus/ControlsLayout.h"
#include "menus/ControlsPanel.h"
#include "menus/ControlsSettings.h"
#include "tests/menus/MenuTestSupport.h"

using menu_test::MenuRun;

namespace {

using Kind = ControlsLayout::Kind;
using List = std::vector<std::string>;

// What one pick does to the built-in map: the row picked and every row it touches.
TEST(ControlsLayoutPick, SwapsTakesOrAddsNeverDuplicates) {
  struct Case {
    const char* what;
    const char* row;
    const char* control;
    std::vector<std::pair<const char*, List>> expected;
  };
  const Case cases[] = {
      {"a key another row shows first is swapped",
       "Jump",
       "key:r",
       {{"Jump", {"key:r", "key:shift", "key:k", "pad:buttonSouth"}}, {"Replay", {"key:space"}}}},
      {"a key two rows share leaves the other row its other key",
       "Attack",
       "key:z",
       {{"Attack", {"key:z", "pad:buttonWest"}}, {"Save", {"key:j"}}}},
      {"a pad button is swapped with the row that shows it",
       "Jump",
       "pad:buttonWest",
       {{"Jump", {"key:space", "key:shift", "key:k", "pad:buttonWest"}},
        {"Attack", {"key:j", "key:z", "pad:buttonSouth"}}}},
      {"a row without a pad button gets one",
       "Replay",
       "pad:buttonNorth",
       {{"Replay", {"key:r", "pad:buttonNorth"}}}},
      {"one shift key is taken from the pair that held it",
       "Move.up",
       "key:leftShift",
       {{"Move.up", {"key:leftShift", "key:upArrow"}}, {"Jump", {"key:space", "key:k", "pad:buttonSouth"}}}},
      {"a row's later key moves to the front", "Quit", "key:escape", {{"Quit", {"key:escape"}}}},
      {"the control a row shows first changes nothing",
       "Jump",
       "key:space",
       {{"Jump", {"key:space", "key:shift", "key:k", "pad:buttonSouth"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ControlsLayout l(PlayerInputActions::builtInData(), {});
    ASSERT_TRUE(l.pick(c.row, c.control));
    for (const auto& [row, list] : c.expected) EXPECT_EQ(l.controls(row), list) << row;
    // No control is held by two rows unless the built-in map has them share it.
    for (const auto& r : ControlsLayout::rows()) {
      if (r.name == c.row || r.name == "Save" || r.name == "Attack") continue;
      for (const std::string& x : l.controls(r.name))
        EXPECT_FALSE(ControlsLayout::sameControl(x, c.control)) << r.name;
    }
  }
  ControlsLayout l(PlayerInputActions::builtInData(), {});
  EXPECT_FALSE(l.pick("Fly", "key:x"));
  EXPECT_FALSE(l.pick("Jump", "key:nosuch"));
  EXPECT_TRUE(l.overrides().empty());
  l.pick("Jump", "key:x");
  l.reset();
  EXPECT_TRUE(l.overrides().empty());
}

TEST(ControlsLayoutPad, ThePadLayoutGivesAPadEveryActionAndKeepsTheKeys) {
  ControlsLayout l(PlayerInputActions::builtInData(), {});
  l.takePadLayout();
  EXPECT_EQ(l.controls("Move.right"),
            (List{"key:d", "key:rightArrow", "pad:dpadRight", "pad:leftStickRight"}));
  EXPECT_EQ(l.controls("Jump", Kind::Pad), (List{"pad:buttonSouth"}));
  EXPECT_EQ(l.controls("Attack", Kind::Pad), (List{"pad:buttonWest"}));
  EXPECT_EQ(l.controls("Replay"), (List{"key:r", "pad:rightShoulder", "pad:buttonNorth"}));
  EXPECT_EQ(l.controls("Quit"), (List{"key:t", "key:escape", "pad:select"}));
  EXPECT_EQ(l.controls("Pause"), (List{"key:p", "pad:start"}));
  // Stored and read back, it is the same layout.
  const auto stored = engine::BindingOverrides::parse(l.overrides().text());
  ASSERT_TRUE(stored);
  ControlsLayout again(PlayerInputActions::builtInData(), *stored);
  for (const auto& r : ControlsLayout::rows())
    EXPECT_EQ(again.controls(r.name), l.controls(r.name)) << r.name;
}

class ControlsRun : public MenuRun {
 protected:
  void TearDown() override {
    MenuRun::TearDown();
    PlayerInputActions::setPlayerControls({});
  }
  void press(const std::string& c) { engine().system<engine::InputSystem>()->scriptControl(c, true); }
  void release(const std::string& c) { engine().system<engine::InputSystem>()->scriptControl(c, false); }
  void tap(const std::string& c) {
    press(c);
    frames();
    release(c);
    frames();
  }
  std::string rowText(const std::string& row) { return widget<engine::Button>("ControlsRow" + row).text; }
  std::string status() { return object("ControlsStatus").getComponent<engine::Text>()->text; }
  std::string focusName() { return ui().focused() ? ui().focused()->object().name() : ""; }
  std::string jumpLabel() {
    PlayerInputActions fresh;
    return engine::actionLabel(fresh.GamePlay().Jump());
  }
  engine::Object& kid() { return object("Kid"); }
  engine::Vec2 kidVelocity() { return kid().getComponent<engine::Rigidbody2D>()->velocity(); }
  void startGame() {
    act("StartButton");
    frames(30);  // the Kid lands on the start stage's ground
    ASSERT_EQ(engine().sceneIndex(), 1);
  }
};

TEST_F(ControlsRun, APickedKeyIsSwappedStoredAndUsedAfterTheNextStart) {
  start(options(), /*realScenes=*/true);
  frames(2);
  act("ControlsButton");
  frames();
  ASSERT_TRUE(object("ControlsPanel").activeSelf());
  EXPECT_EQ(focusName(), "ControlsRowMoveUp");
  EXPECT_EQ(rowText("Jump"), "Jump:  Space / Shift / K   |   pad south");

  // The key pressed is taken, not navigated with: the arrows and Escape would move or close.
  act("ControlsRowJump");
  EXPECT_EQ(status(), "Press a key or pad button for Jump (Esc keeps it)");
  tap("r");
  EXPECT_EQ(rowText("Jump"), "Jump:  R / Shift / K   |   pad south");
  EXPECT_EQ(rowText("Replay"), "Replay:  Space   |   no pad");
  EXPECT_EQ(status(), "Jump: R (Replay changed too)");
  act("ControlsRowAttack");
  tap("downArrow");
  EXPECT_EQ(focusName(), "ControlsRowAttack");  // the click focused it; the arrow did not move on
  EXPECT_EQ(rowText("Attack"), "Strike and shoot:  Down / Z   |   pad west");
  EXPECT_EQ(rowText("MoveDown"), "Move down:  S   |   no pad");
  // Escape keeps the row and leaves the panel open.
  act("ControlsRowSave");
  tap("escape");
  EXPECT_TRUE(object("ControlsPanel").activeSelf());
  EXPECT_EQ(rowText("Save"), "Save:  Z / J   |   no pad");
  EXPECT_EQ(ui().navigationHeld(), false);
  const std::string file = menu_test::readFile(settingsFile());
  EXPECT_NE(
      file.find(
          R"("controls": "Attack=key:downArrow,key:z,pad:buttonWest;Jump=key:r,key:shift,key:k,pad:buttonSouth;Move.down=key:s;Replay=key:space")"),
      std::string::npos)
      << file;

  // The next start reads them; the game uses them.
  start(options(), /*realScenes=*/true);
  EXPECT_EQ(jumpLabel(), "R / Shift / K / pad south");
  frames(2);
  startGame();
  const float y = kid().transform().position().y;
  press("r");
  frames(3);
  EXPECT_GT(kidVelocity().y, 0.0f);
  EXPECT_GT(kid().transform().position().y, y);
  release("r");
  frames(40);

  // In the pause overlay the same panel resets them, in the file too.
  tap("p");
  ASSERT_TRUE(engine().worldPaused());
  act("ControlsButton");
  act("ControlsReset");
  EXPECT_EQ(rowText("Jump"), "Jump:  Space / Shift / K   |   pad south");
  EXPECT_EQ(jumpLabel(), "Space / Shift / K / pad south");
  EXPECT_EQ(menu_test::readFile(settingsFile()).find("controls"), std::string::npos);
  act("CloseControlsButton");
  EXPECT_FALSE(object("ControlsPanel").activeSelf());
  EXPECT_TRUE(engine().worldPaused());
  EXPECT_EQ(warningsWith("controls"), 0);
}

TEST_F(ControlsRun, APickInThePauseOverlayNeitherQuitsNorResumes) {
  start(options(), /*realScenes=*/true);
  frames(2);
  startGame();
  tap("p");
  act("ControlsButton");
  act("ControlsRowAttack");
  tap("t");  // Quit's key, bound to Attack instead of quitting
  act("ControlsRowJump");
  tap("p");  // Pause's key, bound to Jump instead of resuming
  EXPECT_FALSE(engine().quitRequested());
  EXPECT_TRUE(engine().worldPaused());
  EXPECT_EQ(rowText("Attack"), "Strike and shoot:  T / Z   |   pad west");
  EXPECT_EQ(rowText("Quit"), "Quit:  J / Esc   |   no pad");
  EXPECT_EQ(rowText("Pause"), "Pause:  Space   |   pad start");
  // The overlay's own copy took the change at once: Space now resumes.
  act("CloseControlsButton");
  tap("space");
  EXPECT_FALSE(engine().worldPaused());
}

// A pad player takes the pad layout in one press; the pad plugged in while the game runs acts
// at once, and pulling it out pauses the game.
TEST_F(ControlsRun, ThePadLayoutPlaysTheGameAndAPadPulledOutPauses) {
  start(options(), /*realScenes=*/true);
  frames(2);
  act("ControlsButton");
  act("ControlsPadLayout");
  act("CloseControlsButton");
  startGame();
  ASSERT_TRUE(engine().system<engine::InputSystem>()->devices().pads().empty());
  const float x = kid().transform().position().x;
  press("pad/dpadRight");  // plugs the pad in
  frames(10);
  EXPECT_GT(kid().transform().position().x, x + 0.5f);
  release("pad/dpadRight");
  press("pad/leftStickLeft");
  frames(3);
  EXPECT_LT(kidVelocity().x, 0.0f);
  release("pad/leftStickLeft");
  frames(30);
  press("pad/buttonSouth");
  frames(3);
  EXPECT_GT(kidVelocity().y, 0.0f);
  release("pad/buttonSouth");
  frames(40);

  auto& pause = *object("Overlay").getComponent<PauseMenu>();
  release("pad");  // pulled out
  frames(2);
  EXPECT_TRUE(pause.paused());
  tap("pad/start");  // a pad plugged in again resumes
  EXPECT_FALSE(pause.paused());
  tap("pad/rightShoulder");  // replays: the Kid is back at the start
  frames(2);
  EXPECT_NEAR(kid().transform().position().x, x, 0.5f);
  press("pad/select");
  frames();
  EXPECT_TRUE(engine().quitRequested());
}

// The same through a headless run's input script: "+pad" plugs a pad in, "-pad" pulls it out.
TEST_F(ControlsRun, AScriptThatPullsThePadOutPausesTheGame) {
  engine::RunOptions o = options();
  o.sceneIndex = 1;
  o.frames = 30;
  std::ofstream(path("script.input")) << "5 +pad\n12 -pad\n";
  o.inputFile = path("script.input");
  start(o, /*realScenes=*/true);
  EXPECT_EQ(runtime_->run(), 0) << errors_.str();
  EXPECT_TRUE(traced("script").empty());
  EXPECT_EQ(traced("pause"), (std::vector<std::string>{R"({"frame":12,"t":0.24,"ev":"pause","on":true})"}));
}

// How to play names the keys in use, not the built-in ones: a rebind shows the next time it
// opens, and while it is open.
TEST_F(ControlsRun, HowToPlayNamesTheKeysAsBound) {
  start(options(), /*realScenes=*/true);
  frames(2);
  auto line = [&](int n) {
    return object("HowToPlayKeys" + std::to_string(n)).getComponent<engine::Text>()->text;
  };
  act("HowToPlayButton");
  frames();
  EXPECT_EQ(line(0), "A / D or Left / Right");
  EXPECT_EQ(line(1), "Space / Shift / K  \u00b7  pad south");
  EXPECT_EQ(line(4), "J / Z  \u00b7  pad west");
  EXPECT_EQ(line(5), "Z / J inside a save point");
  EXPECT_EQ(line(6), "R");
  EXPECT_EQ(line(7), "T / Esc");
  EXPECT_EQ(line(8), "P  \u00b7  pad start  \u00b7  again to resume");
  EXPECT_EQ(line(12), "south jumps  \u00b7  west strikes");
  act("CloseHowToPlayButton");

  act("ControlsButton");
  act("ControlsRowJump");
  tap("x");
  act("ControlsRowMoveLeft");
  tap("q");
  act("ControlsPadLayout");
  act("CloseControlsButton");
  act("HowToPlayButton");
  frames();
  EXPECT_EQ(line(0), "Q / D or Left / Right");
  EXPECT_EQ(line(1), "X / Shift / K  \u00b7  pad south");
  EXPECT_EQ(line(5), "Z / J  \u00b7  pad west inside a save point");
  EXPECT_EQ(line(7), "T / Esc  \u00b7  pad select");
  EXPECT_EQ(line(6), "R  \u00b7  pad right shoulder / north");
  // Changed while it shows (the file read by another start, here set directly): built again.
  ASSERT_TRUE(storeControls(engine(), {}));
  frames();
  EXPECT_EQ(line(1), "Space / Shift / K  \u00b7  pad south");
  EXPECT_EQ(warningsWith("BindingsText"), 0);
}

TEST(BindingsTextFill, FillsPlacesAndKeepsBadOnesAsWritten) {
  const ControlsLayout built(PlayerInputActions::builtInData(), {});
  struct Case {
    const char* line;
    const char* text;
    const char* problem;
  };
  const Case cases[] = {
      {"{keys:Move.up+Move.down}", "W / S or Up / Down", ""},
      {"{pad:Move.up}", "no button", ""},
      {"{controls:Move.up}", "W / Up", ""},
      {"{keys:Replay} and {pad:Jump}", "R and south", ""},
      {"no places, a { alone", "no places, a { alone", ""},
      {"{keys:Fly} then {keys:Jump}", "{keys:Fly} then Space / Shift / K", "{keys:Fly}"},
      {"{colour:Jump}", "{colour:Jump}", "{colour:Jump}"},
      {"{Jump}", "{Jump}", "{Jump}"},
      {"{keys:Jump+}", "{keys:Jump+}", "{keys:Jump+}"},
  };
  for (const Case& c : cases) {
    std::string problem = "x";
    EXPECT_EQ(BindingsText::fill(c.line, built, &problem), c.text) << c.line;
    EXPECT_EQ(problem, c.problem) << c.line;
  }
}

TEST_F(ControlsRun, ADamagedStoredEntryIsReportedAndTheBuiltInControlsAreUsed) {
  writeSettings(R"({"musicVolume": 0.5, "controls": "Jump=key:nosuch"})");
  start(options(), /*realScenes=*/true);
  EXPECT_EQ(warningsWith("the stored controls are damaged (unknown control 'key:nosuch')"), 1);
  EXPECT_EQ(jumpLabel(), "Space / Shift / K / pad south");
  EXPECT_NE(menu_test::readFile(settingsFile()).find("key:nosuch"),
            std::string::npos);  // left for the player
}

}  // namespace
