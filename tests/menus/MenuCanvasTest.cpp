// The main menu: its operations, reached through the real menu scene by keyboard, mouse and
// script, and the profile page it opens.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include "audio/SoundManager.h"
#include "engine/app/AppServices.h"
#include "engine/core/Assets.h"
#include "engine/core/ConfigFile.h"
#include "engine/core/SceneCatalog.h"
#include "engine/ui/Text.h"
#include "menus/MenuCanvas.h"
#include "tests/menus/MenuTestSupport.h"

using namespace menu_test;

namespace {

TEST_F(MenuRun, HowToPlayOpenedTwiceAndClosedOnceIsClosed) {
  startMenu();
  frames();
  engine::Object& panel = object("HowToPlayPanel");
  EXPECT_FALSE(panel.activeSelf());

  act("HowToPlayButton");
  frames();
  act("HowToPlayButton");
  frames();
  EXPECT_TRUE(panel.activeSelf());
  act("CloseHowToPlayButton");
  frames();
  EXPECT_FALSE(panel.activeSelf());
}

TEST_F(MenuRun, KeyboardAndPadReachEveryOperationFromStartButton) {
  startMenu();
  frames();
  ASSERT_NE(ui().focused(), nullptr);
  EXPECT_EQ(ui().focused()->object().name(), "StartButton");

  // Down to How to play, confirm: the panel opens with the focus on its close button, so the
  // player can leave it without a mouse; confirming again closes it and gives the focus back.
  ui().navigate(engine::UiNav::Down);
  EXPECT_EQ(ui().focused()->object().name(), "HowToPlayButton");
  ui().navigate(engine::UiNav::Submit);
  frames();
  EXPECT_TRUE(object("HowToPlayPanel").activeSelf());
  EXPECT_EQ(ui().focused()->object().name(), "CloseHowToPlayButton");
  ui().navigate(engine::UiNav::Down);  // the focus stays inside the open panel
  EXPECT_EQ(ui().focused()->object().name(), "CloseHowToPlayButton");
  ui().navigate(engine::UiNav::Submit);
  frames();
  EXPECT_FALSE(object("HowToPlayPanel").activeSelf());
  EXPECT_EQ(ui().focused()->object().name(), "HowToPlayButton");

  // Every widget is reachable with the arrows alone. Down from Replays stays: the slider lies
  // lower, but far off to the side. A closed list leaves Left and Right to the focus, so the
  // way back from the lists is Left (the slider keeps them for its value).
  using engine::UiNav;
  const std::pair<UiNav, const char*> path[] = {
      {UiNav::Down, "AboutButton"},     {UiNav::Down, "QuitButton"},     {UiNav::Down, "RecordsButton"},
      {UiNav::Down, "ControlsButton"},  {UiNav::Down, "ReplaysButton"},  {UiNav::Down, "ReplaysButton"},
      {UiNav::Up, "ControlsButton"},    {UiNav::Up, "RecordsButton"},    {UiNav::Up, "QuitButton"},
      {UiNav::Up, "AboutButton"},       {UiNav::Up, "HowToPlayButton"},  {UiNav::Up, "StartButton"},
      {UiNav::Right, "ResolutionList"}, {UiNav::Down, "FullScreenList"}, {UiNav::Down, "VolumeSlider"},
      {UiNav::Up, "FullScreenList"},    {UiNav::Left, "QuitButton"},     {UiNav::Right, "FullScreenList"},
      {UiNav::Right, "FullScreenList"},
  };
  for (const auto& [nav, expected] : path) {
    ui().navigate(nav);
    ASSERT_EQ(ui().focused()->object().name(), expected);
  }

  // Nothing above changed the screen: a list changes only when opened with Enter and picked
  // (Down and Enter), and the screen follows in the next frame.
  frames();
  EXPECT_EQ(app().screenMode(), (engine::ScreenRequest{{1920, 1080}, true}));
  ui().navigate(UiNav::Up);
  ui().navigate(UiNav::Submit);
  EXPECT_TRUE(widget<engine::Dropdown>("ResolutionList").isExpanded());
  ui().navigate(UiNav::Down);
  frames();
  EXPECT_EQ(app().screenMode(), (engine::ScreenRequest{{1920, 1080}, true}));  // only highlighted
  ui().navigate(UiNav::Submit);
  frames();
  EXPECT_EQ(app().screenMode(), (engine::ScreenRequest{{1280, 720}, true}));
  ui().navigate(UiNav::Down);
  ui().navigate(UiNav::Submit);
  ui().navigate(UiNav::Down);
  ui().navigate(UiNav::Submit);
  frames();
  EXPECT_EQ(app().screenMode(), (engine::ScreenRequest{{1280, 720}, false}));
}

// The full-screen key (F11, Alt+Enter) while the menu shows: the screen flips and the Display
// list follows, instead of the settings asking for the old mode again the next frame.
TEST_F(MenuRun, TheFullScreenKeyIsShownInTheDisplayList) {
  startMenu();
  frames(2);
  ASSERT_EQ(app().screenMode(), (engine::ScreenRequest{{1920, 1080}, true}));
  app().toggleFullScreen();
  frames(2);
  EXPECT_EQ(app().screenMode(), (engine::ScreenRequest{{1920, 1080}, false}));
  EXPECT_EQ(widget<engine::Dropdown>("FullScreenList").value, 1);
  EXPECT_FALSE(GameController::isFullScreen);
  EXPECT_EQ(widget<engine::Dropdown>("ResolutionList").value, 2);
  app().toggleFullScreen();
  frames();
  EXPECT_EQ(widget<engine::Dropdown>("FullScreenList").value, 0);
  EXPECT_TRUE(GameController::isFullScreen);
  EXPECT_EQ(app().screenMode(), (engine::ScreenRequest{{1920, 1080}, true}));
}

// The walk above by an input script, headless, three ways: its keys, its pad's buttons and its
// pad's stick. Down to How to play and confirm, confirm on Close, up to Start and confirm.
TEST_F(MenuRun, AScriptsKeysPadButtonsOrStickWorkTheMenu) {
  struct Way {
    const char* name;
    const char* down;
    const char* up;
    const char* confirm;
  };
  const Way ways[] = {{"keys", "downArrow", "upArrow", "enter"},
                      {"pad", "pad/dpadDown", "pad/dpadUp", "pad/buttonSouth"},
                      {"stick", "pad/leftStickDown", "pad/leftStickUp", "pad/buttonSouth"}};
  for (const Way& w : ways) {
    SCOPED_TRACE(w.name);
    const std::string down = w.down, up = w.up, confirm = w.confirm;
    runProgram("4 +" + down + "\n5 -" + down + "\n8 +" + confirm + "\n9 -" + confirm + "\n12 +" + confirm +
                   "\n13 -" + confirm + "\n16 +" + up + "\n17 -" + up + "\n20 +" + confirm + "\n",
               24);
    EXPECT_EQ(traced("active"),
              (std::vector<std::string>{
                  R"({"frame":8,"t":0.16,"ev":"active","name":"HowToPlayPanel","on":true})",
                  R"({"frame":12,"t":0.24,"ev":"active","name":"HowToPlayPanel","on":false})"}));
    const auto scenes = traced("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1], R"({"frame":20,"t":0.4,"ev":"scene","index":1})");
    EXPECT_TRUE(traced("script").empty());
  }
}

// Escape is the way back: it closes the how-to-play panel whatever has the focus in it, and
// closes an open list without leaving it or touching anything else; on the bare menu it does nothing.
TEST_F(MenuRun, EscapeClosesThePanelOrAListAndNothingElse) {
  runProgram(
      "4 +downArrow\n5 -downArrow\n8 +enter\n9 -enter\n12 +escape\n13 -escape\n16 +escape\n17 -escape\n"
      "20 +upArrow\n21 -upArrow\n24 +rightArrow\n25 -rightArrow\n28 +enter\n29 -enter\n32 +escape\n"
      "33 -escape\n",
      40);
  EXPECT_EQ(traced("active"),
            (std::vector<std::string>{
                R"({"frame":8,"t":0.16,"ev":"active","name":"HowToPlayPanel","on":true})",
                R"({"frame":12,"t":0.24,"ev":"active","name":"HowToPlayPanel","on":false})"}));
  EXPECT_TRUE(traced("quit").empty());
  // The first frame's screen request is the only one: the list was closed unchanged.
  EXPECT_EQ(traced("screen").size(), 1u);
  EXPECT_EQ(traced("scene").size(), 1u);
  ASSERT_NE(ui().focused(), nullptr);
  EXPECT_EQ(ui().focused()->object().name(), "ResolutionList");
  EXPECT_FALSE(widget<engine::Dropdown>("ResolutionList").isExpanded());
}

TEST_F(MenuRun, EveryWidgetTakesTheMouseWhereItIsDrawn) {
  startMenu();
  frames();
  // Nothing drawn over a widget (the title, the hint, a panel) may swallow its clicks.
  for (const char* name : {"StartButton", "HowToPlayButton", "AboutButton", "QuitButton", "ResolutionList",
                           "FullScreenList", "VolumeSlider"}) {
    auto& w = widget<engine::Selectable>(name);
    ui().pointerMove(w.rect().center());
    ASSERT_NE(ui().focused(), nullptr) << name;
    EXPECT_EQ(ui().focused(), &w) << name;
  }
  // A click on Start loads the game scene at the end of the frame.
  const engine::Vec2 start = widget<engine::Button>("StartButton").rect().center();
  ui().pointerDown(start);
  ui().pointerUp(start);
  EXPECT_EQ(engine().sceneIndex(), 0);
  frames();
  EXPECT_EQ(engine().sceneIndex(), 1);
}

TEST_F(MenuRun, StartGameLoadsSceneOneAfterTheFrameAndChangesNoGameState) {
  runProgram("3 ui StartButton\n", 6);
  const auto scenes = traced("scene");
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes[0], R"({"frame":0,"t":0,"ev":"scene","index":0})");
  // The load happens as frame 3 ends, so nothing of the menu runs in frame 4.
  EXPECT_EQ(scenes[1], R"({"frame":3,"t":0.06,"ev":"scene","index":1})");
  EXPECT_EQ(engine().sceneIndex(), 1);
  EXPECT_EQ(engine().scene().find("StartButton"), nullptr);
  EXPECT_NE(engine().scene().find("GameStub"), nullptr);
  EXPECT_FALSE(GameController::hasSavedGame);
  EXPECT_TRUE(GameController::isGameAlive);
}

TEST_F(MenuRun, StartGameAfterAFreshLaunchPutsTheKidAtItsSceneStartAndTheCameraOnStageOne) {
  start(options(), /*realScenes=*/true);
  frames();
  act("StartButton");
  frames();
  ASSERT_EQ(engine().sceneIndex(), 1);
  engine::Object* kid = engine().scene().findWithTag("Player");
  ASSERT_NE(kid, nullptr);
  const engine::Vec3 placed = kid->transform().position();  // as the game scene places it
  frames();  // the game scene's starts run: no save exists, so nothing moves the Kid
  EXPECT_FLOAT_EQ(kid->transform().position().x, placed.x);
  EXPECT_NEAR(kid->transform().position().y, placed.y, 0.05f);
  engine::Object* camera = engine().scene().findWithTag("CameraFollow");
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(camera->transform().position().x, 0.0f);
  EXPECT_FLOAT_EQ(camera->transform().position().y, -150.0f);
}

// The built program, as a player's tools would run it.
TEST_F(MenuRun, TheProgramStartsTheGameFromAScriptedStartButton) {
  const std::string program = std::string(SNARE_BINARY_DIR) + "/snare";
  ASSERT_TRUE(fs::exists(program)) << program << " is not built";
  std::ofstream(path("start.input")) << "# the player presses Start\n5 ui StartButton\n";
  const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " SNARE_LAUNCHER "'" + program +
                          "' --headless --frames 8 --input '" + path("start.input") + "' --trace '" +
                          path("trace") + "' --settings '" + settingsFile() + "' 2>'" + path("stderr") + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << readFile(path("stderr"));
  const auto scenes = traced("scene");
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes[0], R"({"frame":0,"t":0,"ev":"scene","index":0})");
  EXPECT_EQ(scenes[1], R"({"frame":5,"t":0.1,"ev":"scene","index":1})");
  EXPECT_TRUE(traced("script").empty());
}

TEST_F(MenuRun, QuitButtonEndsTheProgramAfterItsFrame) {
  runProgram("2 ui QuitButton\n", 100);
  EXPECT_EQ(runtime_->framesRun(), 3u);
  EXPECT_EQ(traced("quit").size(), 1u);
}

struct UrlCase {
  const char* name;
  std::optional<std::string> config;  // the config file's text; nothing: no file
  const char* opened;                 // the address handed to the browser, or null
  const char* warning;                // a part of the one warning, or null for none
  const char* status = nullptr;       // the About panel's status line; null: no panel shows
};

class AboutMe : public MenuRun, public ::testing::WithParamInterface<UrlCase> {
 protected:
  std::string widgetText(const std::string& name) { return object(name).getComponent<engine::Text>()->text; }
};

TEST_P(AboutMe, OpensOnlyWebAddressesAndWarnsOnceOtherwise) {
  const UrlCase& c = GetParam();
  serveAsset(std::string(MenuCanvas::kConfigAsset), c.config);
  runProgram("1 ui AboutButton\n", 3);
  const auto urls = traced("url");
  if (c.opened) {
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0], std::string(R"({"frame":1,"t":0.02,"ev":"url","url":")") + c.opened + "\"}");
    EXPECT_EQ(app().lastUrl(), c.opened);
  } else {
    EXPECT_TRUE(urls.empty()) << urls[0];
    EXPECT_EQ(app().lastUrl(), "");
  }
  int aboutWarnings = 0;
  for (const auto& w : engine().log().warnings())
    if (w.find("About") != std::string::npos || w.find("not opening") != std::string::npos) ++aboutWarnings;
  EXPECT_EQ(aboutWarnings, c.warning ? 1 : 0);
  if (c.warning) {
    EXPECT_EQ(warningsWith(c.warning), 1) << c.name;
  }
  // No page opened: the panel shows the game's name, version and credits, and why.
  EXPECT_EQ(object("AboutPanel").activeSelf(), c.status != nullptr);
  if (c.status) {
    EXPECT_EQ(widgetText("AboutStatus"), c.status);
    EXPECT_EQ(widgetText("AboutText").rfind("Snare", 0), 0u) << widgetText("AboutText");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Urls, AboutMe,
    ::testing::Values(
        UrlCase{"https", R"~({"profileUrl": "https://studio.snare.games/snare"})~",
                "https://studio.snare.games/snare", nullptr},
        UrlCase{"http", R"~({ /* plain web page */ "profileUrl": "http://studio.snare.games/"})~",
                "http://studio.snare.games/", nullptr},
        // Placeholders are no page: the panel stands in for it, without a warning.
        UrlCase{"example_subdomain", R"~({"profileUrl": "https://snare-game.example.com/studio"})~", nullptr,
                nullptr, ""},
        UrlCase{"example_org", R"~({"profileUrl": "http://EXAMPLE.org./"})~", nullptr, nullptr, ""},
        UrlCase{"test_name", R"~({"profileUrl": "https://user@studio.test:8080/"})~", nullptr, nullptr, ""},
        UrlCase{"empty", R"~({"profileUrl": ""})~", nullptr, nullptr, ""},
        UrlCase{"look_alike_is_real", R"~({"profileUrl": "https://myexample.com/"})~",
                "https://myexample.com/", nullptr},
        UrlCase{"file", R"~({"profileUrl": "file:///etc/passwd"})~", nullptr, "only http:// and https://",
                "Could not open file:///etc/passwd"},
        UrlCase{"javascript", R"~({"profileUrl": "javascript:alert(1)"})~", nullptr,
                "only http:// and https://", "Could not open javascript:alert(1)"},
        UrlCase{"hidden_command", R"~({"profileUrl": "https://x.org/ --new-window file:///etc"})~", nullptr,
                "space", "Could not open https://x.org/ --new-window file:///etc"},
        UrlCase{"no_host", R"~({"profileUrl": "https:///path"})~", nullptr, "no host",
                "Could not open https:///path"},
        UrlCase{"key_missing", R"~({"homePage": "https://studio.snare.games/"})~", nullptr,
                "config/game.json: missing \"profileUrl\"", ""},
        UrlCase{"not_a_string", R"~({"profileUrl": 42})~", nullptr,
                "config/game.json: profileUrl: expected a string, got 42", ""},
        UrlCase{"damaged_file", R"~({"profileUrl": )~", nullptr,
                "config/game.json: line 1, column 16: syntax error while parsing value", ""},
        // A number past a double is damage like any other, not a crash.
        UrlCase{"number_too_large", R"~({"profileUrl": 1e999})~", nullptr,
                "config/game.json: line 1, column 16: number overflow parsing '1e999'", ""},
        UrlCase{"key_twice", R"~({"profileUrl": "https://a.org/", "profileUrl": "https://b.org/"})~", nullptr,
                "config/game.json: profileUrl: duplicate key \"profileUrl\"", ""},
        UrlCase{"no_file", std::nullopt, nullptr, "config/game.json: cannot read the file", ""}),
    [](const auto& test) { return test.param.name; });

TEST(ShippedConfig, ProfilePageIsAWebAddress) {
  std::string error;
  const auto url = engine::ConfigFile::readString(MenuCanvas::kConfigAsset, "profileUrl", error);
  ASSERT_TRUE(url) << error;
  EXPECT_EQ(engine::urlProblem(*url), "") << *url;
}

TEST_F(MenuRun, UnsetSceneReferencesWarnOnceAndCrashNothing) {
  start(options("unset_refs.json"));
  frames(3);
  auto* canvas = object("Canvas").getComponent<MenuCanvas>();
  ASSERT_NE(canvas, nullptr);
  canvas->OpenHowToPlay();
  frames();
  EXPECT_EQ(warningsWith("howToPlayPanel is not set"), 1);
  EXPECT_EQ(warningsWith("ddList or ddIsFullScreen is not set"), 1);  // once, not every frame
  EXPECT_EQ(warningsWith("volumeSlider is not set"), 1);
  EXPECT_FALSE(app().screenMode().has_value());
}

}  // namespace

namespace {

// The menu loads ahead every sound the game scene can play: the clips its fields name (its music
// sources, in its placed stage files too) and the sound manager's keys, so a sound added to the
// game cannot be left to load on the game's first frame.
TEST_F(MenuRun, StartsLoadingEveryGameSoundWhileTheMenuRuns) {
  start(options(), /*realScenes=*/true);
  frames();
  auto* audio = engine().system<engine::AudioSystem>();
  ASSERT_NE(audio, nullptr);
  const auto game = engine::SceneCatalog::load().scene(MenuCanvas::kGameScene).assets();
  std::vector<std::string> sounds = game.of<engine::asset_kind::Sound>();
  for (const std::string_view key : SoundManager::kKeys) sounds.emplace_back(key);
  for (const char* music : {"StageMusic", "FirstStagesMusic"})
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), music), sounds.end()) << music;
  for (const std::string& clip : sounds) EXPECT_TRUE(audio->preloading(clip)) << clip;
}

}  // namespace
