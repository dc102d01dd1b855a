// Recorded runs: a run whose devices are worked as a player's hands would work them, recorded
// in-process, then played back headless from its own header line, gives the same trace byte for
// byte. Also: the header, a file cut short mid-run, a file that cannot be written, and the
// mouse's widget changes written as ui lines that play back to the same notifications and state.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/AppServices.h"
#include "engine/app/CommandLine.h"
#include "engine/app/InputRecorder.h"
#include "engine/app/InputScript.h"
#include "engine/app/Runtime.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonText.h"
#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/input/InputControls.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ReadFile.h"
#include "tests/support/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The probe makes the trace show what the devices held in each frame.
constexpr const char* kScene =
    R"({ "objects": [ { "name": "Hands", "components": [ { "type": "InputProbe" } ] } ] })";

using test_support::limitFileSize;
using test_support::readFile;

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// One thing the player's hands do, at the end of frame `frame`'s input reading, so the devices
// take it in the next frame as they take a real press.
struct Hand {
  enum class Via { Script, SdlKey, SdlKeyRepeat, FocusLost };
  std::uint64_t frame;
  Via via;
  const char* control;  // a script name for Via::Script, an SDL key name otherwise
  bool down;
};

class Hands : public System {
 public:
  explicit Hands(std::vector<Hand> hands) : hands_(std::move(hands)) {}
  void frameBegin(Engine& engine) override {
    for (const Hand& h : hands_) {
      if (h.frame != engine.time().frame) continue;
      if (h.via == Hand::Via::Script) {
        engine.system<InputSystem>()->scriptControl(h.control, h.down);
        continue;
      }
      if (h.via == Hand::Via::FocusLost) {
        engine.system<AppServices>()->noteFocusLost();  // at once, in this frame
        continue;
      }
      SDL_Event ev{};
      ev.type = h.down ? SDL_KEYDOWN : SDL_KEYUP;
      ev.key.state = h.down ? SDL_PRESSED : SDL_RELEASED;
      ev.key.repeat = h.via == Hand::Via::SdlKeyRepeat ? 1 : 0;
      ev.key.keysym.scancode = SDL_GetScancodeFromName(h.control);
      SDL_PushEvent(&ev);
    }
  }

 private:
  std::vector<Hand> hands_;
};

struct RecordCase {
  const char* name;
  std::vector<Hand> hands;
  std::vector<std::string> recorded;  // the script's event lines
};

class RecordRun : public ::testing::TestWithParam<RecordCase> {
 protected:
  void SetUp() override {
    dir_ = test_support::freshTempFolder("record");
    std::ofstream(path("hands.json")) << kScene;
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  RunOptions recording(std::uint64_t frames) const {
    RunOptions o;
    o.headless = true;
    o.sceneFile = path("hands.json");
    o.frames = frames;
    o.seed = 5;
    o.recordFile = path("run.input");
    o.traceFile = path("recorded.trace");
    o.arguments = {"--headless", "--record", o.recordFile};
    return o;
  }

  // The recording's header line read as a command line, `extra` after it: a run played back
  // with exactly the header's arguments, as tools/test-arm64 plays one.
  CommandLineResult playback(const std::vector<std::string>& extra) const {
    const std::string script = readFile(path("run.input"));
    const std::string first = script.substr(0, script.find('\n'));
    std::vector<std::string> args = words(first.substr(std::string("# snare: ").size()));
    args.insert(args.end(), extra.begin(), extra.end());
    return CommandLine::parse(args);
  }

  fs::path dir_;
  std::ostringstream errors_;
};

TEST_P(RecordRun, PlaysBackHeadlessToTheSameTrace) {
  const RecordCase& c = GetParam();
  {
    Runtime rt(recording(12), {}, errors_);
    rt.sceneList.clear();
    ASSERT_EQ(rt.start(), CommandLine::kExitOk) << errors_.str();
    rt.engine().addSystem(std::make_unique<Hands>(c.hands));
    ASSERT_EQ(rt.run(), CommandLine::kExitOk) << errors_.str();
    ASSERT_NE(rt.recorder(), nullptr);
    EXPECT_EQ(rt.recorder()->lines(), c.recorded);
  }
  const std::string script = readFile(path("run.input"));
  const std::string first = script.substr(0, script.find('\n'));
  EXPECT_EQ(first, "# snare: --scene " + path("hands.json") + " --dt 0.02 --frames 12 --seed 5");

  // Recorded again as it replays, the script comes out the same: each line acts as the hands did.
  const CommandLineResult cl = playback({"--headless", "--input", path("run.input"), "--trace",
                                         path("replayed.trace"), "--record", path("again.input")});
  ASSERT_TRUE(cl.ok()) << cl.error;
  Runtime replay(cl.options, {}, errors_);
  replay.sceneList.clear();
  ASSERT_EQ(replay.run(), CommandLine::kExitOk) << errors_.str();
  EXPECT_EQ(replay.framesRun(), 12u);
  EXPECT_EQ(replay.recorder()->lines(), c.recorded);

  const std::string recorded = readFile(path("recorded.trace"));
  EXPECT_EQ(readFile(path("replayed.trace")), recorded);
  // The hands show in the trace, so the comparison means something.
  EXPECT_NE(recorded.find(R"("ev":"probe","name":"Hands")"), std::string::npos) << recorded;
  EXPECT_EQ(errors_.str(), "");
}

using Via = Hand::Via;
INSTANTIATE_TEST_SUITE_P(
    Hands, RecordRun,
    ::testing::Values(RecordCase{"ScriptedKeys",
                                 {{0, Via::Script, "d", true},
                                  {3, Via::Script, "space", true},
                                  {5, Via::Script, "space", false},
                                  {8, Via::Script, "d", false}},
                                 {"1 +d", "4 +space", "6 -space", "9 -d"}},
                      // SDL's own key events, as a window gets them; a repeat changes nothing; a press and a
                      // release in one frame are both kept, in order.
                      RecordCase{"SdlKeysWithRepeatAndATap",
                                 {{1, Via::SdlKey, "Left Shift", true},
                                  {2, Via::SdlKeyRepeat, "Left Shift", true},
                                  {4, Via::SdlKey, "Left Shift", false},
                                  {6, Via::SdlKey, "Return", true},
                                  {6, Via::SdlKey, "Return", false}},
                                 {"2 +leftShift", "5 -leftShift", "7 +enter", "7 -enter"}},
                      // A pad button goes through SDL's pad path and is written as the script's pad control.
                      RecordCase{"PadButtonsAndKeysTogether",
                                 {{0, Via::Script, "pad/buttonSouth", true},
                                  {0, Via::Script, "a", true},
                                  {2, Via::Script, "pad/dpadLeft", true},
                                  {4, Via::Script, "pad/buttonSouth", false},
                                  {4, Via::Script, "pad/dpadLeft", false},
                                  {7, Via::Script, "a", false}},
                                 {"1 +pad", "1 +pad/buttonSouth", "1 +a", "3 +pad/dpadLeft",
                                  "5 -pad/buttonSouth", "5 -pad/dpadLeft", "8 -a"}},
                      // A pad plugged in and pulled out (its held button let go first), and the window's
                      // focus lost, twice in one frame: the game pauses for both, so a replay must see them.
                      RecordCase{"PadPlugsAndFocusLosses",
                                 {{0, Via::Script, "pad", true},
                                  {1, Via::Script, "pad/buttonSouth", true},
                                  {3, Via::Script, "pad", false},
                                  {5, Via::FocusLost, "", true},
                                  {5, Via::FocusLost, "", true},
                                  {7, Via::Script, "pad/buttonEast", true},
                                  {9, Via::FocusLost, "", true}},
                                 {"1 +pad", "2 +pad/buttonSouth", "4 -pad/buttonSouth", "4 -pad",
                                  "5 focus-lost", "8 +pad", "8 +pad/buttonEast", "9 focus-lost"}}),
    [](const auto& test) { return std::string(test.param.name); });

// A script has one pad. With two plugged in, either one pulled out pauses the game, so it is an
// unplug, and the script's pad comes back at once holding what the other one holds.
TEST_F(RecordRun, OneOfTwoPadsPulledOutIsAnUnplugAndAPlugWithTheOthersButtons) {
  InputRecorder rec;
  InputDevices devices;
  devices.setChangeWatcher([&](const InputDevices::Change& c) { rec.record(3, c, devices); });
  devices.setPlugWatcher([&](int, bool plugged) { rec.recordPad(3, plugged, devices); });
  devices.addPad(1, true, "first");
  devices.addPad(2, false, "second");
  devices.setPadButton(1, PadButton::South, true);
  devices.setPadButton(2, PadButton::South, true);
  devices.setPadButton(2, PadButton::West, true);
  devices.removePad(1);
  devices.setPadButton(2, PadButton::West, false);
  devices.removePad(2);
  devices.removePad(2);  // gone already: nothing
  EXPECT_EQ(rec.lines(),
            (std::vector<std::string>{"3 +pad", "3 +pad/buttonSouth", "3 +pad/buttonWest", "3 -pad", "3 +pad",
                                      "3 +pad/buttonSouth", "3 +pad/buttonWest", "3 -pad/buttonWest",
                                      "3 -pad/buttonSouth", "3 -pad"}));
}

// A run that never ends cleanly (a crash) leaves a script that reads and replays what was
// played so far, with the frames run before the last frame began.
TEST_F(RecordRun, AFileCutShortMidRunStillReads) {
  Runtime rt(recording(100), {}, errors_);
  rt.sceneList.clear();
  ASSERT_EQ(rt.start(), CommandLine::kExitOk) << errors_.str();
  rt.engine().addSystem(std::make_unique<Hands>(std::vector<Hand>{{1, Via::Script, "w", true}}));
  for (int i = 0; i < 6; ++i) rt.engine().step(0.02);
  const std::string text = readFile(path("run.input"));
  const auto header = words(text.substr(0, text.find('\n')));
  const auto frames = std::find(header.begin(), header.end(), "--frames");
  ASSERT_NE(frames, header.end()) << text;
  EXPECT_EQ(frames[1], "5") << text;
  const InputScript script = InputScript::parse(text, "run.input", {});
  ASSERT_EQ(script.events().size(), 1u) << text;
  EXPECT_EQ(script.events()[0].frame, 2u);
  EXPECT_EQ(script.events()[0].name, "w");
  // The seed and frame time are written out in words too, and the line the run was made with.
  EXPECT_NE(text.find("\n# Recorded headless: snare --headless --record " + path("run.input") + "\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\n# Seed 5, frames of 0.02 s."), std::string::npos) << text;
}

TEST_F(RecordRun, AFileThatCannotBeWrittenIsAUsageError) {
  RunOptions o = recording(3);
  o.recordFile = path("no/such/folder/run.input");
  Runtime rt(o, {}, errors_);
  rt.sceneList.clear();
  EXPECT_EQ(rt.run(), CommandLine::kExitUsage);
  EXPECT_EQ(errors_.str(),
            "snare: --record: cannot write '" + o.recordFile + "': No such file or directory\n");
}

// A scene whose path holds spaces and quotes: the header quotes it as a shell does, and both the
// documented shell form and --replay play the recording back to the same trace.
TEST_F(RecordRun, AHeaderWithSpacesAndQuotesReplays) {
  fs::create_directories(dir_ / "my stages");
  const std::string scene = path("my stages/it's \"one\".json");
  std::ofstream(scene) << kScene;
  RunOptions o = recording(8);
  o.sceneFile = scene;
  {
    Runtime rt(o, {}, errors_);
    rt.sceneList.clear();
    ASSERT_EQ(rt.start(), CommandLine::kExitOk) << errors_.str();
    rt.engine().addSystem(std::make_unique<Hands>(std::vector<Hand>{{1, Via::Script, "d", true}}));
    ASSERT_EQ(rt.run(), CommandLine::kExitOk) << errors_.str();
  }
  const std::string script = readFile(path("run.input"));
  EXPECT_EQ(
      script.substr(0, script.find('\n')),
      "# snare: --scene '" + path("my stages/it'\\''s \"one\".json") + "' --dt 0.02 --frames 8 --seed 5");

  const CommandLineResult cl =
      CommandLine::parse({"--headless", "--replay", path("run.input"), "--trace", path("replayed.trace")});
  ASSERT_TRUE(cl.ok()) << cl.error;
  EXPECT_EQ(cl.options.sceneFile, scene);
  Runtime replay(cl.options, {}, errors_);
  replay.sceneList.clear();
  ASSERT_EQ(replay.run(), CommandLine::kExitOk) << errors_.str();
  const std::string recorded = readFile(path("recorded.trace"));
  EXPECT_EQ(readFile(path("replayed.trace")), recorded);
  EXPECT_NE(recorded.find(R"("held":"d")"), std::string::npos) << recorded;

  // The shell form docs/headless.md gives, through the built program.
  const std::string program = std::string(SNARE_BINARY_DIR) + "/snare";
  const std::string cmd = "cd '" + dir_.string() +
                          "' && eval \"SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + SNARE_LAUNCHER +
                          program + " --headless $(sed -n '1s/^# snare: //p' run.input)" +
                          " --input run.input --trace shell.trace\" 2>/dev/null";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
  // The game may trace its own setup (its stored volume) before the scene loads.
  const std::string shell = readFile(path("shell.trace"));
  EXPECT_EQ(shell.substr(shell.find(R"({"frame":0,"t":0,"ev":"scene")")), recorded);
}

// The disk fills up while the run goes: the recorder warns once, and when the end's copy
// cannot be written either, the cut-off file is removed rather than left to replay wrongly.
TEST_F(RecordRun, ADiskThatFillsUpLeavesNoCutOffRecording) {
  const std::string file = path("run.input");
  EXPECT_EXIT(
      {
        InputRecorder rec;
        if (!rec.open(file, {"--scene 0 --dt 0.02", 3, {"a note"}})) std::_Exit(2);
        limitFileSize(static_cast<rlim_t>(fs::file_size(file)) + 40);
        for (int i = 0; i < 20; ++i) rec.recordUi(static_cast<std::uint64_t>(i), {"VolumeSlider", "0.5", ""});
        std::string error;
        const bool finished = rec.finish(20, error);
        limitFileSize(RLIM_INFINITY);  // the test reads what follows from a file
        std::fprintf(stderr, "%s | %s\n", rec.liveProblem().c_str(), error.c_str());
        std::_Exit(!finished && !fs::exists(file) && rec.lines().size() == 20 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0),
      "cannot write '.*run.input' as the run goes: File too large \\| cannot write '.*run.input': File too "
      "large \\(the file, cut short, is removed\\)");
  // Nothing else is left in the folder either (no temporary file).
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);  // hands.json
}

// Every key the devices can name is written under a name a script reads back as that key.
TEST(RecordNames, EveryNamedKeyReadsBackAsItself) {
  int named = 0;
  for (int k = 1; k < kKeyCount; ++k) {
    const std::string_view name = keyName(static_cast<Key>(k));
    if (name.empty()) continue;
    ++named;
    const auto control = keyControlFromName(name);
    ASSERT_TRUE(control.has_value()) << name;
    EXPECT_EQ(control->scripted(), static_cast<Key>(k)) << name;
  }
  EXPECT_GT(named, 90);
}

// ---- the mouse on the interface

TEST(RecordUi, WritesTheMousesChangesAsUiLinesAndLeavesOutWhatNoLineCarries) {
  const fs::path file =
      fs::temp_directory_path() / ("snare_record_ui_" + std::to_string(getpid()) + ".input");
  {
    InputRecorder rec;
    ASSERT_TRUE(rec.open(file.string(), {"--scene 0 --dt 0.02", 3, {}}));
    EXPECT_EQ(rec.recordUi(4, {"StartButton", std::nullopt, ""}), "");
    EXPECT_EQ(rec.recordUi(5, {"VolumeSlider", "0.31372553", ""}), "");
    EXPECT_EQ(rec.recordUi(5, {"Quit Button", std::nullopt, ""}), "");
    // Left out, with a comment each time and a warning once a widget, on one line.
    const std::string first = rec.recordUi(6, {"two\nlines", "2", ""});
    EXPECT_NE(first.find("frame 6: the change of widget 'two\\x0alines' is not written"), std::string::npos)
        << first;
    EXPECT_NE(first.find("control character"), std::string::npos) << first;
    EXPECT_EQ(rec.recordUi(7, {"two\nlines", "3", ""}), "");
    const std::string duplicate =
        rec.recordUi(8, {"Go", std::nullopt, "another active object named 'Go' comes first"});
    EXPECT_NE(
        duplicate.find("the click on widget 'Go' is not written, so the replay differs from here: another"),
        std::string::npos)
        << duplicate;
    EXPECT_EQ(rec.recordUi(9, {"Go2", std::nullopt, ""}), "");

    const std::vector<std::string> expected{
        "4 ui StartButton",
        "5 ui VolumeSlider 0.31372553",
        "5 ui \"Quit Button\"",
        "# 6: the change of widget 'two\\x0alines' is not written: the name holds a control character (such "
        "as a line "
        "break), which no line can carry",
        "# 7: the change of widget 'two\\x0alines' is not written: the name holds a control character (such "
        "as a line "
        "break), which no line can carry",
        "# 8: the click on widget 'Go' is not written: another active object named 'Go' comes first",
        "9 ui Go2"};
    EXPECT_EQ(rec.lines(), expected);
    // Flushed as it goes: the file holds every line before the run ends.
    const std::string text = readFile(file);
    std::vector<std::string> body;
    std::istringstream in(text.substr(text.find('\n') + 1));
    for (std::string line; std::getline(in, line);) body.push_back(line);
    EXPECT_EQ(body, expected);
    const InputScript script = InputScript::parse(text, "run.input", {});
    ASSERT_EQ(script.events().size(), 4u);
    EXPECT_EQ(script.events()[1].value, "0.31372553");
    EXPECT_EQ(script.events()[2].name, "Quit Button");
  }
  fs::remove(file);
}

// Tells of each widget notification in the trace and moves the Kid by it, so both the trace and
// the state dump show what the interface did.
class UiTally : public Component {
 public:
  void Clicked() {
    object().transform().setPosition(object().transform().position() + Vec3{1, 0, 0});
    if (auto e = note()) e.str("what", "click");
  }
  void Level(float v) {
    const Vec3 p = object().transform().position();
    object().transform().setPosition({p.x, v, p.z});
    if (auto e = note()) e.str("what", "level").num("value", v);
  }
  void Size(int i) {
    const Vec3 p = object().transform().position();
    object().transform().setPosition({p.x, p.y, static_cast<float>(i)});
    if (auto e = note()) e.str("what", "size").integer("index", i);
  }

 private:
  Trace::Event note() {
    Trace::Event e = engine().trace().event("probe");
    if (e) e.str("name", "Tally");
    return e;
  }
};

constexpr const char* kMenuScene = R"({ "objects": [
  { "id": "kid", "name": "Kid", "tag": "Player", "components": [ { "type": "UiTally" }, { "type": "InputProbe" } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Go", "components": [ { "type": "Button", "position": [-200, -120], "size": [100, 30],
        "onClick": [ { "target": "@kid", "component": "UiTally", "method": "Clicked" } ] } ] },
    { "name": "Level", "components": [ { "type": "Slider", "position": [0, -120], "size": [160, 20], "value": 0.5,
        "onValueChanged": [ { "target": "@kid", "component": "UiTally", "method": "Level" } ] } ] },
    { "name": "Size", "components": [ { "type": "Dropdown", "position": [200, -120], "size": [120, 22],
        "options": ["a", "b", "c", "d"], "value": 1,
        "onValueChanged": [ { "target": "@kid", "component": "UiTally", "method": "Size" } ] } ] },
    { "name": "Two Words", "components": [ { "type": "Button", "position": [-120, 0], "size": [100, 30],
        "onClick": [ { "target": "@kid", "component": "UiTally", "method": "Clicked" } ] } ] },
    { "name": "Go", "components": [ { "type": "Button", "position": [-200, 100], "size": [100, 30] } ] }
  ] }
] })";

// The menu tests' own hooks: their components, and a state dump field "tally" with where the
// tally's counts have moved its object (the engine's dump names no object of its own).
GameHooks tallyHooks(std::function<void(ComponentRegistry&)> registerTally) {
  GameHooks hooks{std::move(registerTally), {}, {}};
  hooks.stateFields = {{"tally", [](Engine& e, std::string& out) {
                          if (Object* o = e.scene().find("Kid"))
                            json::appendVec3(out, o->transform().position());
                        }}};
  return hooks;
}

// The mouse of a player, on the UI's pointer entry, acting in the frames given.
class Mouse : public System {
 public:
  using Act = std::function<void(UiSystem&, Scene&)>;
  explicit Mouse(std::vector<std::pair<std::uint64_t, Act>> acts) : acts_(std::move(acts)) {}
  void frameBegin(Engine& engine) override {
    for (const auto& [frame, act] : acts_)
      if (frame == engine.time().frame) act(*engine.system<UiSystem>(), engine.scene());
  }

 private:
  std::vector<std::pair<std::uint64_t, Act>> acts_;
};

// Where on a widget: `fx` of the way across its rectangle, halfway down.
Vec2 on(Scene& scene, std::string_view name, float fx = 0.5f, int occurrence = 0) {
  for (const auto& o : scene.objects())
    if (o->name() == name && occurrence-- == 0) {
      const UiRect r = o->getComponent<Selectable>()->rect();
      return {r.x + r.w * fx, r.y + r.h * 0.5f};
    }
  ADD_FAILURE() << "no widget " << name;
  return {};
}

TEST_F(RecordRun, MouseChangesOfWidgetsPlayBackToTheSameNotificationsAndState) {
  const auto registerTally = [](ComponentRegistry& reg) {
    reg.add<UiTally>("UiTally")
        .method("Clicked", &UiTally::Clicked)
        .method("Level", &UiTally::Level)
        .method("Size", &UiTally::Size);
  };
  std::ofstream(path("menu.json")) << kMenuScene;
  using Act = Mouse::Act;
  const auto click = [](const char* name, int occurrence = 0) -> Act {
    return [=](UiSystem& ui, Scene& s) {
      ui.pointerDown(on(s, name, 0.5f, occurrence));
      ui.pointerUp(on(s, name, 0.5f, occurrence));
    };
  };
  const auto sizeRow = [](int row) -> Act {
    return [=](UiSystem& ui, Scene& s) {
      const auto* list = s.find("Size")->getComponent<Dropdown>();
      const UiRect l = list->listRect();
      const Vec2 at{l.x + 8, l.y + 2 + list->itemHeight * (static_cast<float>(row) + 0.5f)};
      ui.pointerDown(at);
      ui.pointerUp(at);
    };
  };
  std::vector<std::pair<std::uint64_t, Act>> acts{
      {1, [](UiSystem& ui, Scene& s) { ui.pointerDown(on(s, "Go")); }},
      {2, [](UiSystem& ui, Scene& s) { ui.pointerUp(on(s, "Go")); }},  // the click is the release
      {3, [](UiSystem& ui, Scene& s) { ui.pointerDown(on(s, "Level", 0.1f)); }},
      {4, [](UiSystem& ui, Scene& s) { ui.pointerMove(on(s, "Level", 0.3731f)); }},
      {5,
       [](UiSystem& ui, Scene& s) {
         ui.pointerMove(on(s, "Level", 0.3731f));  // no change: nothing written
         ui.pointerMove(on(s, "Level", 0.5523f));
         ui.pointerMove(on(s, "Level", 0.8017f));  // two changes in one frame: both written
       }},
      {6, [](UiSystem& ui, Scene& s) { ui.pointerUp(on(s, "Level", 0.8017f)); }},
      {7, click("Size")},  // opens the list
      {8, sizeRow(3)},
      {9, click("Size")},
      {10, sizeRow(3)},  // the option it has
      {11, click("Two Words")},
      {12, click("Go", 1)},  // a second "Go": left out with a warning; it is bound to nothing
      {13,
       [](UiSystem& ui, Scene&) {  // a click on nothing
         ui.pointerDown({2, 2});
         ui.pointerUp({2, 2});
       }},
  };
  // A key among the clicks, as a player's other hand presses it, in frames of its own: a replay
  // acts on a frame's ui lines before its key lines.
  std::vector<Hand> hands{{5, Via::Script, "d", true}, {9, Via::Script, "d", false}};

  RunOptions rec = recording(16);
  rec.sceneFile = path("menu.json");
  rec.stateFile = path("recorded.state");
  std::vector<std::string> written;  // the recording's event lines, without its comments
  {
    Runtime rt(rec, tallyHooks(registerTally), errors_);
    rt.sceneList.clear();
    ASSERT_EQ(rt.start(), CommandLine::kExitOk) << errors_.str();
    rt.engine().log().setQuiet(true);
    rt.engine().addSystem(std::make_unique<Mouse>(acts));
    rt.engine().addSystem(std::make_unique<Hands>(hands));
    ASSERT_EQ(rt.run(), CommandLine::kExitOk) << errors_.str();
    // Each line begins as given; the slider's values are whatever the drag made of them.
    const std::vector<std::string> begins{
        "2 ui Go",
        "3 ui Level 0.",
        "4 ui Level 0.",
        "5 ui Level 0.",
        "5 ui Level 0.",
        "6 +d",
        "8 ui Size 3",
        "10 -d",
        "11 ui \"Two Words\"",
        "# 12: the click on widget 'Go' is not written: another active object named 'Go'"};
    const std::vector<std::string>& lines = rt.recorder()->lines();
    ASSERT_EQ(lines.size(), begins.size()) << ::testing::PrintToString(lines);
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_TRUE(lines[i].starts_with(begins[i])) << lines[i];
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(written),
                 [](const std::string& l) { return !l.starts_with("#"); });
    EXPECT_EQ(lines[0], "2 ui Go");
    std::vector<std::string> warnings;
    for (const std::string& w : rt.engine().log().warnings())
      if (w.starts_with("--record:")) warnings.push_back(w);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].starts_with("--record: frame 12: the click on widget 'Go' is not written"))
        << warnings[0];
  }
  const CommandLineResult cl =
      playback({"--headless", "--input", path("run.input"), "--trace", path("replayed.trace"), "--state",
                path("replayed.state"), "--record", path("replayed.input")});
  ASSERT_TRUE(cl.ok()) << cl.error;
  Runtime replay(cl.options, tallyHooks(registerTally), errors_);
  replay.sceneList.clear();
  ASSERT_EQ(replay.run(), CommandLine::kExitOk) << errors_.str();

  const std::string recorded = readFile(path("recorded.trace"));
  EXPECT_EQ(readFile(path("replayed.trace")), recorded);
  EXPECT_EQ(readFile(path("replayed.state")), readFile(path("recorded.state")));
  // Recorded again while it plays, the script's own ui lines are written as they were.
  ASSERT_NE(replay.recorder(), nullptr);
  EXPECT_EQ(replay.recorder()->lines(), written);
  // Two clicks, four levels and one size were told, and the state shows them.
  std::size_t told = 0;
  for (std::size_t at = 0; (at = recorded.find(R"("name":"Tally")", at)) != std::string::npos; ++at) ++told;
  EXPECT_EQ(told, 7u) << recorded;
  EXPECT_NE(readFile(path("recorded.state")).find(R"("tally":{"x":2,"y":0.)"), std::string::npos)
      << readFile(path("recorded.state"));
  EXPECT_EQ(errors_.str(), "");
}

// The same menu worked with keys and a pad: SDL's own key events as a window's keyboard sends
// them (a held key's repeats among them), and pad buttons through SDL's pad path. Recorded,
// then played back headless: the widgets hear the same notifications in the same frames, and
// the run ends in the same state.
TEST_F(RecordRun, KeysAndPadWorkingTheInterfacePlayBackToTheSameNotificationsAndState) {
  const auto registerTally = [](ComponentRegistry& reg) {
    reg.add<UiTally>("UiTally")
        .method("Clicked", &UiTally::Clicked)
        .method("Level", &UiTally::Level)
        .method("Size", &UiTally::Size);
  };
  std::ofstream(path("menu.json")) << kMenuScene;
  const std::vector<Hand> hands{
      {1, Via::SdlKey, "Return", true},  // Go has the focus first: clicked
      {2, Via::SdlKey, "Return", false},
      {3, Via::SdlKey, "Right", true},  // to Level, once, however long it is held
      {4, Via::SdlKeyRepeat, "Right", true},
      {5, Via::SdlKey, "Right", false},
      {6, Via::SdlKey, "Right", true},  // a focused slider steps its value
      {6, Via::SdlKey, "Right", false},
      {7, Via::SdlKey, "Down", true},  // to Two Words
      {8, Via::SdlKey, "Down", false},
      {9, Via::SdlKey, "Left Alt", true},  // Alt+Enter switches full screen; the interface keeps out
      {10, Via::SdlKey, "Return", true},
      {11, Via::SdlKey, "Return", false},
      {11, Via::SdlKey, "Left Alt", false},
      {12, Via::SdlKey, "Return", true},  // Two Words clicked
      {12, Via::SdlKey, "Return", false},
      {13, Via::Script, "pad/dpadUp", true},  // back to Go
      {14, Via::Script, "pad/dpadUp", false},
      {15, Via::Script, "pad/buttonSouth", true},  // Go clicked
      {16, Via::Script, "pad/buttonSouth", false},
  };
  RunOptions rec = recording(20);
  rec.sceneFile = path("menu.json");
  rec.stateFile = path("recorded.state");
  {
    Runtime rt(rec, tallyHooks(registerTally), errors_);
    rt.sceneList.clear();
    ASSERT_EQ(rt.start(), CommandLine::kExitOk) << errors_.str();
    rt.engine().log().setQuiet(true);
    rt.engine().addSystem(std::make_unique<Hands>(hands));
    ASSERT_EQ(rt.run(), CommandLine::kExitOk) << errors_.str();
    // Key lines only: a key's work on a widget is the key itself.
    EXPECT_EQ(rt.recorder()->lines(),
              (std::vector<std::string>{"2 +enter", "3 -enter", "4 +rightArrow", "6 -rightArrow",
                                        "7 +rightArrow", "7 -rightArrow", "8 +downArrow", "9 -downArrow",
                                        "10 +leftAlt", "11 +enter", "12 -enter", "12 -leftAlt", "13 +enter",
                                        "13 -enter", "14 +pad", "14 +pad/dpadUp", "15 -pad/dpadUp",
                                        "16 +pad/buttonSouth", "17 -pad/buttonSouth"}));
  }
  const CommandLineResult cl = playback({"--headless", "--input", path("run.input"), "--trace",
                                         path("replayed.trace"), "--state", path("replayed.state")});
  ASSERT_TRUE(cl.ok()) << cl.error;
  Runtime replay(cl.options, tallyHooks(registerTally), errors_);
  replay.sceneList.clear();
  ASSERT_EQ(replay.run(), CommandLine::kExitOk) << errors_.str();

  const std::string recorded = readFile(path("recorded.trace"));
  EXPECT_EQ(readFile(path("replayed.trace")), recorded);
  EXPECT_EQ(readFile(path("replayed.state")), readFile(path("recorded.state")));
  // Three clicks and one step of the slider, each in the frame its key or button went down.
  std::vector<std::string> told;
  std::istringstream in(recorded);
  for (std::string l; std::getline(in, l);)
    if (l.find(R"("name":"Tally")") != std::string::npos) told.push_back(l.substr(0, l.find(",\"t\"")));
  EXPECT_EQ(told,
            (std::vector<std::string>{R"({"frame":2)", R"({"frame":7)", R"({"frame":13)", R"({"frame":16)"}))
      << recorded;
  EXPECT_NE(readFile(path("recorded.state")).find(R"("tally":{"x":3,"y":0.6,)"), std::string::npos)
      << readFile(path("recorded.state"));
  EXPECT_EQ(errors_.str(), "");
}

}  // namespace
