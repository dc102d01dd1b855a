// The display and volume settings of the menu: the lists and the screen mode, the slider, the
// master volume and the stored "musicVolume" across program runs.
#include "tests/menus/MenuTestSupport.h"

using namespace menu_test;

namespace {

// SetUp empties the test's folder, so no settings file exists and the 0.5 has to come from the
// program's own default.
TEST_F(MenuRun, FirstLaunchStoresHalfVolumeAndPlaysAtIt) {
  startMenu();
  EXPECT_FLOAT_EQ(masterVolume(), 0.5f);  // before the first frame
  frames();
  EXPECT_FLOAT_EQ(widget<engine::Slider>("VolumeSlider").value, 0.5f);
  // The comparison is with an optional, so it also fails when the file or the key was never
  // written.
  EXPECT_EQ(storedVolume(), 0.5f);
  EXPECT_FLOAT_EQ(masterVolume(), 0.5f);
}

// Both runs use one settings file: start() drops the first Runtime, but the folder stays until
// TearDown, so the second run finds the 0.2 there.
TEST_F(MenuRun, AVolumeSetInOneRunHoldsFromTheFirstFrameOfTheNext) {
  runProgram("2 ui VolumeSlider 0.2\n", 4);
  EXPECT_EQ(storedVolume(), 0.2f);

  // The next run: master volume at 0.2 from its first frame, in the menu and in the game.
  runProgram("1 ui StartButton\n", 4);
  const auto volumes = traced("volume");
  // A single line means that neither the slider's start nor the change to scene 1 as frame 1 ends
  // sets another volume.
  ASSERT_EQ(volumes.size(), 1u);
  EXPECT_EQ(volumes[0], R"({"frame":0,"t":0,"ev":"volume","value":0.2})");
  EXPECT_EQ(engine().sceneIndex(), 1);
  EXPECT_FLOAT_EQ(masterVolume(), 0.2f);
  EXPECT_EQ(storedVolume(), 0.2f);
}

// The fixture is loaded as the first scene and no frame is run, so the 0.3 must be applied while
// the program starts, without help from the menu's slider.
TEST_F(MenuRun, TheStoredVolumeReachesTheGameSceneWithoutTheMenu) {
  writeSettings(R"({"musicVolume": 0.3})");
  start(options("game_stub.json"));
  EXPECT_FLOAT_EQ(masterVolume(), 0.3f);
}

TEST_F(MenuRun, MovingTheSliderSetsTheMasterVolumeAndStoresIt) {
  startMenu();
  frames();
  auto& slider = widget<engine::Slider>("VolumeSlider");
  // No frame is run between the action and the checks: the master volume and the file must both
  // follow at once.
  act("VolumeSlider", "0.8");
  EXPECT_FLOAT_EQ(masterVolume(), 0.8f);
  EXPECT_EQ(storedVolume(), 0.8f);
  // The keyboard moves it in steps of 0.05.
  ui().setFocus(&slider);
  // One step down from 0.8 gives 0.75, again without a frame in between.
  ui().navigate(engine::UiNav::Left);
  EXPECT_FLOAT_EQ(masterVolume(), 0.75f);
  EXPECT_EQ(storedVolume(), 0.75f);
}

struct StoredVolume {
  const char* name;
  const char* scene;  // fixture scene, "" for the menu
  // May lie outside 0 to 1, as a file edited by hand could.
  float stored;
  float shown;  // the slider, the master volume and the store after the first frame
};

class StoredVolumes : public MenuRun, public ::testing::WithParamInterface<StoredVolume> {};

// The file is written before the start, and one frame lets the menu take it up. With 1.7 stored,
// the slider, the master volume and the file must all read 1.0 afterwards, so the clamped value is
// also written back.
TEST_P(StoredVolumes, AreShownPlayedAndStoredWithinTheSlidersRange) {
  const StoredVolume& c = GetParam();
  writeSettings("{\"musicVolume\": " + std::to_string(c.stored) + "}");
  start(options(c.scene));
  frames();
  EXPECT_FLOAT_EQ(widget<engine::Slider>("VolumeSlider").value, c.shown);
  EXPECT_FLOAT_EQ(masterVolume(), c.shown);
  // Stops the test here if nothing is stored, since the next line dereferences the optional.
  ASSERT_TRUE(storedVolume());
  EXPECT_FLOAT_EQ(*storedVolume(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredVolumes,
    ::testing::Values(StoredVolume{"low", "", 0.2f, 0.2f},
                      // Equal to the slider's starting value: the slider reports no change.
                      StoredVolume{"equal_to_slider_start", "", 0.5f, 0.5f},
                      StoredVolume{"silent", "", 0.0f, 0.0f}, StoredVolume{"above_range", "", 1.7f, 1.0f},
                      StoredVolume{"below_range", "", -0.3f, 0.0f},
                      // Clamps onto the slider's starting value: again no change reported.
                      StoredVolume{"above_range_onto_slider_start", "volume_at_max.json", 1.7f, 1.0f}),
    [](const auto& test) { return test.param.name; });

// The text still holds a readable 0.2 before the damage. The expected 0.5 shows that nothing is
// salvaged from it, while the damaged text is kept unchanged beside the new file.
TEST_F(MenuRun, ADamagedSettingsFileIsSetAsideAndDefaultsAreUsed) {
  writeSettings("{\"musicVolume\": 0.2,,, oops");
  startMenu();
  frames();
  EXPECT_EQ(warningsWith("damaged"), 1);
  EXPECT_EQ(readFile(settingsFile() + ".damaged"), "{\"musicVolume\": 0.2,,, oops");
  EXPECT_FLOAT_EQ(widget<engine::Slider>("VolumeSlider").value, 0.5f);
  EXPECT_FLOAT_EQ(masterVolume(), 0.5f);
  EXPECT_EQ(storedVolume(), 0.5f);
}

TEST_F(MenuRun, BeforeAnyChangeTheListsShowTheGameWideChoice) {
  // An empty script means no input file, so no widget is touched in the three frames.
  runProgram("", 3);
  EXPECT_EQ(widget<engine::Dropdown>("ResolutionList").value, 2);
  EXPECT_EQ(widget<engine::Dropdown>("ResolutionList").selectedText(), "1920 x 1080");
  EXPECT_EQ(widget<engine::Dropdown>("FullScreenList").value, 0);
  EXPECT_EQ(widget<engine::Dropdown>("FullScreenList").selectedText(), "Full screen");
  // Asked for every frame, granted (and traced) once.
  const auto screens = traced("screen");
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(screens[0], R"({"frame":0,"t":0,"ev":"screen","w":1920,"h":1080,"full":true})");
}

TEST_F(MenuRun, TheListsPreselectAChoiceMadeEarlierInTheRun) {
  // Set after SetUp's reset and before the start, as if chosen earlier; the lists must take these
  // values rather than overwrite them.
  GameController::screenResolution = 4;
  GameController::isFullScreen = false;
  startMenu();
  frames();
  EXPECT_EQ(widget<engine::Dropdown>("ResolutionList").value, 4);
  // The list's order is the reverse of the flag: entry 0 is full screen, entry 1 is windowed.
  EXPECT_EQ(widget<engine::Dropdown>("FullScreenList").value, 1);
  EXPECT_EQ(app().screenMode(), (engine::ScreenRequest{{800, 450}, false}));
}

struct ModeCase {
  int resolution;
  int fullScreenOption;
  engine::ScreenRequest granted;
};

class ScreenModes : public MenuRun, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ScreenModes, AChoiceTakesEffectInTheFrameItIsMade) {
  const ModeCase& c = GetParam();
  // Both picks fall in frame 2, so the last traced screen line must carry frame 2, time 2 x 0.02 =
  // 0.04, and the size and mode together. A later line from frame 3 would fail the test.
  runProgram("2 ui ResolutionList " + std::to_string(c.resolution) + "\n2 ui FullScreenList " +
                 std::to_string(c.fullScreenOption) + "\n",
             4);
  EXPECT_EQ(GameController::screenResolution, c.resolution);
  EXPECT_EQ(GameController::isFullScreen, c.fullScreenOption == 0);
  EXPECT_EQ(app().screenMode(), c.granted);
  const auto screens = traced("screen");
  ASSERT_FALSE(screens.empty());
  EXPECT_EQ(screens.back(),
            "{\"frame\":2,\"t\":0.04,\"ev\":\"screen\",\"w\":" + std::to_string(c.granted.mode.width) +
                ",\"h\":" + std::to_string(c.granted.mode.height) +
                ",\"full\":" + (c.granted.fullScreen ? "true" : "false") + "}");
}

// Entries 2 and 4 of the resolution list are covered by the two list tests above.
INSTANTIATE_TEST_SUITE_P(Cases, ScreenModes,
                         ::testing::Values(ModeCase{3, 1, {{1280, 720}, false}},
                                           ModeCase{0, 0, {{3840, 2160}, true}},
                                           ModeCase{5, 1, {{480, 270}, false}},
                                           ModeCase{1, 0, {{2560, 1440}, true}}),
                         [](const auto& test) {
                           // Test names must be unique within the suite; the first case becomes
                           // "option3_windowed".
                           return "option" + std::to_string(test.param.resolution) +
                                  (test.param.fullScreenOption == 0 ? "_full_screen" : "_windowed");
                         });

}  // namespace
