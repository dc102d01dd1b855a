// Recorded runs: a run whose devices are worked as a player's hands would work them, recorded
// in-process, then played back headless from its own header line, gives the same trace byte for
// byte. Also: the header, a file cut short mid-run, and a file that cannot be written.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/InputRecorder.h"
#include "engine/app/InputScript.h"
#include "engine/app/Runtime.h"
#include "engine/core/Engine.h"
#include "engine/core/System.h"
#include "engine/input/InputControls.h"
#include "engine/input/InputSystem.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The probe makes the trace show what the devices held in each frame.
constexpr const char* kScene = R"({ "objects": [ { "name": "Hands", "components": [ { "type": "InputProbe" } ] } ] })";

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// One thing the player's hands do, at the end of frame `frame`'s input reading, so the devices
// take it in the next frame as they take a real press.
struct Hand {
  enum class Via { Script, SdlKey, SdlKeyRepeat };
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
    // A case's name holds a '/', which is no part of a folder name.
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(test.begin(), test.end(), '/', '_');
    dir_ = fs::temp_directory_path() / ("snare_record_" + std::to_string(getpid()) + "_" + test);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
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

  // Played back with exactly the header's arguments, as tools/test-arm64 does.
  std::vector<std::string> args = words(first.substr(std::string("# snare: ").size()));
  for (const char* a : {"--headless", "--input"}) args.emplace_back(a);
  args.push_back(path("run.input"));
  args.push_back("--trace");
  args.push_back(path("replayed.trace"));
  const CommandLineResult cl = CommandLine::parse(args);
  ASSERT_TRUE(cl.ok()) << cl.error;
  Runtime replay(cl.options, {}, errors_);
  replay.sceneList.clear();
  ASSERT_EQ(replay.run(), CommandLine::kExitOk) << errors_.str();
  EXPECT_EQ(replay.framesRun(), 12u);

  const std::string recorded = readFile(path("recorded.trace"));
  EXPECT_EQ(readFile(path("replayed.trace")), recorded);
  // The hands show in the trace, so the comparison means something.
  EXPECT_NE(recorded.find(R"("ev":"probe","name":"Hands")"), std::string::npos) << recorded;
  EXPECT_EQ(errors_.str(), "");
}

using Via = Hand::Via;
INSTANTIATE_TEST_SUITE_P(
    Hands, RecordRun,
    ::testing::Values(
        RecordCase{"ScriptedKeys",
                   {{0, Via::Script, "d", true}, {3, Via::Script, "space", true}, {5, Via::Script, "space", false},
                    {8, Via::Script, "d", false}},
                   {"1 +d", "4 +space", "6 -space", "9 -d"}},
        // SDL's own key events, as a window gets them; a repeat changes nothing; a press and a
        // release in one frame are both kept, in order.
        RecordCase{"SdlKeysWithRepeatAndATap",
                   {{1, Via::SdlKey, "Left Shift", true}, {2, Via::SdlKeyRepeat, "Left Shift", true},
                    {4, Via::SdlKey, "Left Shift", false}, {6, Via::SdlKey, "Return", true},
                    {6, Via::SdlKey, "Return", false}},
                   {"2 +leftShift", "5 -leftShift", "7 +enter", "7 -enter"}},
        // A pad button goes through SDL's pad path and is written as the script's pad control.
        RecordCase{"PadButtonsAndKeysTogether",
                   {{0, Via::Script, "pad/buttonSouth", true}, {0, Via::Script, "a", true},
                    {2, Via::Script, "pad/dpadLeft", true}, {4, Via::Script, "pad/buttonSouth", false},
                    {4, Via::Script, "pad/dpadLeft", false}, {7, Via::Script, "a", false}},
                   {"1 +pad/buttonSouth", "1 +a", "3 +pad/dpadLeft", "5 -pad/buttonSouth", "5 -pad/dpadLeft",
                    "8 -a"}}),
    [](const auto& info) { return std::string(info.param.name); });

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
  EXPECT_EQ(errors_.str(), "snare: --record: cannot write '" + o.recordFile + "'\n");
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

}  // namespace
