// Headless runs of fixture scenes through the Runtime and through the built program: the trace,
// the state dump, determinism, scripted input and the errors that stop a run; the determinism
// runs' stored trace hashes, and the program's component listing.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/Runtime.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/app/ShellWords.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonText.h"
#include "engine/core/ProgramState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneCatalog.h"
#include "engine/core/SceneError.h"
#include "engine/input/InputSystem.h"
#include "tests/support/ReadFile.h"
#include "tests/support/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const std::string kFixtures = std::string(SNARE_SOURCE_DIR) + "/tests/fixtures/headless/";

using test_support::readFile;

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

std::vector<std::string> withEvent(const std::vector<std::string>& trace, const std::string& ev) {
  std::vector<std::string> out;
  for (const auto& l : trace)
    if (l.find("\"ev\":\"" + ev + "\"") != std::string::npos) out.push_back(l);
  return out;
}

class HeadlessRun : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = test_support::freshTempFolder("headless"); }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  RunOptions options(const std::string& scene, std::uint64_t frames) const {
    RunOptions o;
    o.headless = true;
    o.sceneFile = kFixtures + scene;
    o.frames = frames;
    o.traceFile = path("trace");
    o.stateFile = path("state");
    return o;
  }

  // Runs in this process, without the game's components and state (fixtures need none).
  int run(const RunOptions& o) {
    errors_.str("");
    Runtime rt(o, {}, errors_);
    rt.sceneList.clear();
    return rt.run();
  }

  // Runs the built program with `args` (and SDL's dummy drivers); stdout and stderr go to files.
  int runProgram(const std::string& args) {
    const std::string program = std::string(SNARE_BINARY_DIR) + "/snare";
    if (!fs::exists(program)) {
      ADD_FAILURE() << program << " is not built";
      return -1;
    }
    const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " SNARE_LAUNCHER "'" + program +
                            "' " + args + " >'" + path("stdout") + "' 2>'" + path("stderr") + "'";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Runs `before` (shell words: a limit, a pipe into the program), then the built program with
  // `args`, its standard output sent to `out` (a redirection) and its errors to the file
  // "stderr". SDL's drivers are left to `env` (dummy ones unless it says otherwise).
  int runShell(const std::string& before, const std::string& args, const std::string& out,
               const std::string& env = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy") {
    const std::string program = std::string(SNARE_BINARY_DIR) + "/snare";
    const std::string cmd = before + " " + env + " " SNARE_LAUNCHER "'" + program + "' " + args + " " + out +
                            " 2>'" + path("stderr") + "'";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // The lines of "stderr" that are not warnings.
  std::vector<std::string> errorLines() const {
    std::vector<std::string> out;
    for (const auto& l : lines(readFile(path("stderr"))))
      if (l.rfind("warning: ", 0) != 0) out.push_back(l);
    return out;
  }

  fs::path dir_;
  std::ostringstream errors_;
};

TEST_F(HeadlessRun, TweenFixtureTracesCallbacksInOrderAndDumpsTheEndState) {
  ASSERT_EQ(run(options("tweens.json", 60)), CommandLine::kExitOk) << errors_.str();
  const auto trace = lines(readFile(path("trace")));
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.front(), R"({"frame":0,"t":0,"ev":"scene","index":-1})");

  // Timeline callbacks fire in time order, equal times in insertion order, each exactly once.
  std::vector<std::string> ats;
  for (const auto& l : withEvent(trace, "probe"))
    if (l.find(R"("event":"callback")") != std::string::npos)
      ats.push_back(l.substr(l.find("\"at\":") + 5, l.find(",\"x\"") - l.find("\"at\":") - 5));
  EXPECT_EQ(ats, (std::vector<std::string>{"0", "0.1", "0.1", "0.35", "1"}));

  // The fade is done (alpha 0) by the 0.35 s callback; the first move completes, and the second
  // move, begun later, has the last word.
  const std::string all = readFile(path("trace"));
  EXPECT_NE(all.find(R"("name":"Mover","event":"callback","at":0.35)"), std::string::npos);
  for (const auto& l : withEvent(trace, "probe")) {
    if (l.find(R"("at":0.35)") == std::string::npos) continue;
    EXPECT_NE(l.find(R"("alpha":0})"), std::string::npos) << l;
  }
  EXPECT_NE(all.find(R"("name":"Mover","event":"move done")"), std::string::npos);
  EXPECT_NE(all.find(R"("name":"Linear","event":"move done","at":0,"x":1,"y":0,"alpha":0})"),
            std::string::npos);

  // Positions every 5 frames for Mover, every 2 for Linear, ending on their targets.
  const auto probes = withEvent(trace, "probe");
  EXPECT_NE(std::find(probes.begin(), probes.end(),
                      R"({"frame":55,"t":1.1,"ev":"probe","name":"Mover","x":-2,"y":0})"),
            probes.end());
  EXPECT_NE(std::find(probes.begin(), probes.end(),
                      R"({"frame":58,"t":1.16,"ev":"probe","name":"Linear","x":1,"y":0})"),
            probes.end());

  // No game in this process: no state entries and no fields of the game's, the scene alone.
  EXPECT_EQ(readFile(path("state")), "{\"scene\":-1}\n");
}

TEST_F(HeadlessRun, SameArgumentsGiveTheSameTraceByteForByte) {
  for (const char* scene : {"tweens.json", "random.json"}) {
    RunOptions o = options(scene, 40);
    o.seed = 7;
    ASSERT_EQ(run(o), CommandLine::kExitOk) << errors_.str();
    const std::string first = readFile(path("trace"));
    ASSERT_EQ(run(o), CommandLine::kExitOk) << errors_.str();
    EXPECT_EQ(readFile(path("trace")), first) << scene;
    EXPECT_GT(lines(first).size(), 5u) << scene;
  }
}

TEST_F(HeadlessRun, TheSeedDecidesTheRandomDraws) {
  auto draws = [&](std::uint64_t seed) {
    RunOptions o = options("random.json", 10);
    o.seed = seed;
    EXPECT_EQ(run(o), CommandLine::kExitOk) << errors_.str();
    return withEvent(lines(readFile(path("trace"))), "probe");
  };
  const auto a = draws(1);
  ASSERT_EQ(a.size(), 10u);  // 6 from Dice, 4 from Spread
  EXPECT_EQ(draws(1), a);
  EXPECT_NE(draws(2), a);
  for (const auto& l : a) {
    if (l.find("\"Dice\"") == std::string::npos) continue;
    const int v = std::atoi(l.c_str() + l.find("\"int\":") + 6);
    EXPECT_GE(v, 1) << l;
    EXPECT_LT(v, 7) << l;
  }
}

TEST_F(HeadlessRun, ScriptedKeysReachTheInputSystemAndAMissingWidgetIsTraced) {
  std::ofstream(path("keys.input")) << "# hold d, tap space, click what is not there\n"
                                       "0 +d\n2 +space\n3 -space\n4 ui NoSuchButton\n";
  RunOptions o = options("random.json", 8);
  o.inputFile = path("keys.input");
  errors_.str("");
  Runtime rt(o, {}, errors_);
  rt.sceneList.clear();
  ASSERT_EQ(rt.run(), CommandLine::kExitOk) << errors_.str();
  EXPECT_EQ(rt.framesRun(), 8u);
  const InputDevices& dev = rt.engine().system<InputSystem>()->devices();
  EXPECT_TRUE(dev.keyHeld(Key::D));
  EXPECT_FALSE(dev.keyHeld(Key::Space));
  ASSERT_NE(rt.scriptPlayer(), nullptr);
  EXPECT_TRUE(rt.scriptPlayer()->finished());
  const auto script = withEvent(lines(readFile(path("trace"))), "script");
  ASSERT_EQ(script.size(), 1u);
  EXPECT_NE(script[0].find(R"("frame":4,)"), std::string::npos) << script[0];
  EXPECT_NE(script[0].find(R"("line":5,"error":)"), std::string::npos) << script[0];
  EXPECT_NE(errors_.str().find(path("keys.input") + ":5: "), std::string::npos) << errors_.str();
}

struct RunError {
  const char* name;
  const char* scene;   // fixture file
  const char* script;  // written to a file when not null
  int code;
  const char* message;  // a part of the one line on the error stream
};

class RunErrors : public HeadlessRun, public ::testing::WithParamInterface<RunError> {};

TEST_P(RunErrors, StopTheRunWithOneLineAndTheirExitCode) {
  const RunError& c = GetParam();
  RunOptions o = options(c.scene, 5);
  if (c.script) {
    std::ofstream(path("bad.input")) << c.script;
    o.inputFile = path("bad.input");
  }
  errors_.str("");
  EXPECT_EQ(run(o), c.code);
  const std::string err = errors_.str();
  EXPECT_NE(err.find(c.message), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(err.rfind("snare: ", 0), 0u) << err;
}

// Listed scenes: by index, by their file (which keeps its index), and an index past the list.
TEST_F(HeadlessRun, ListedScenesStartByIndexOrByTheirFile) {
  const std::string oldRoot = Assets::root();
  Assets::setRoot(kFixtures);
  auto listed = [&](int index, const std::string& file) {
    RunOptions o = options("", 1);
    o.sceneFile = file;
    o.sceneIndex = index;
    errors_.str("");
    Runtime rt(o, {}, errors_);
    rt.sceneList = "scenes.json";
    return rt.run();
  };
  EXPECT_EQ(listed(1, ""), CommandLine::kExitOk) << errors_.str();
  EXPECT_EQ(readFile(path("trace")).rfind(R"({"frame":0,"t":0,"ev":"scene","index":1})", 0), 0u);
  EXPECT_EQ(readFile(path("state")), "{\"scene\":1}\n");
  EXPECT_EQ(listed(0, "random.json"), CommandLine::kExitOk) << errors_.str();
  EXPECT_EQ(readFile(path("trace")).rfind(R"({"frame":0,"t":0,"ev":"scene","index":1})", 0), 0u);
  EXPECT_EQ(listed(2, ""), CommandLine::kExitUsage);
  EXPECT_EQ(errors_.str(), "snare: --scene: no scene 2 (scenes.json lists 2: 0 to 1)\n");
  Assets::setRoot(oldRoot);
}

// A run started in a listed scene parses that one first and the others beside its build, yet a
// bad listed scene stops it before its first frame with the message and exit code of a load of
// the whole list: the first bad entry in list order, whichever scene the run starts in.
TEST_F(HeadlessRun, ABadListedSceneStopsTheRunAsTheWholeListWould) {
  const std::string oldRoot = Assets::root();
  fs::copy_file(kFixtures + "tweens.json", path("good.json"));
  fs::copy_file(kFixtures + "broken.json", path("broken.json"));
  Assets::setRoot(dir_.string());
  const std::string broken = "broken.json: objects[0].components[0].moveSeconds: expected a number";
  const struct {
    const char* list;
    int index;
    std::string message;
  } cases[] = {
      {R"(["good.json", "broken.json"])", 0, broken},  // a later scene, parsed aside
      {R"(["broken.json", "good.json"])", 1, broken},  // an earlier one
      {R"(["good.json", "broken.json"])", 1, broken},  // the run's own
      {R"(["broken.json", 7])", 1, broken},            // the run's own is no path
      {R"(["good.json", "broken.json"])", 5, broken},  // before "no scene 5"
      {R"(["good.json", "gone.json", "broken.json"])", 0, "list.json: [1]: cannot read scene file"},
      // The list itself: read at the run's start, said where the scenes load.
      {R"({"scenes": 1})", 0, "list.json"},
  };
  for (const auto& c : cases) {
    std::ofstream(path("list.json")) << c.list;
    RunOptions o = options("", 1);
    o.sceneFile.clear();
    o.sceneIndex = c.index;
    errors_.str("");
    Runtime rt(o, {}, errors_);
    rt.sceneList = "list.json";
    EXPECT_EQ(rt.run(), CommandLine::kExitFailed) << c.list << " at " << c.index;
    // After the run, which has registered the fixtures' components.
    std::string whole;
    try {
      SceneCatalog::load("list.json");
    } catch (const SceneError& err) {
      whole = err.what();
    }
    EXPECT_EQ(errors_.str(), "snare: " + whole + "\n") << c.list << " at " << c.index;
    EXPECT_EQ(whole.rfind(c.message, 0), 0u) << whole;
  }
  Assets::setRoot(oldRoot);
}

INSTANTIATE_TEST_SUITE_P(
    HeadlessRun, RunErrors,
    ::testing::Values(
        RunError{"BrokenScene", "broken.json", nullptr, CommandLine::kExitFailed,
                 "broken.json: objects[0].components[0].moveSeconds: expected a number"},
        RunError{"MissingScene", "nothing_here.json", nullptr, CommandLine::kExitFailed, "nothing_here.json"},
        RunError{"BadScriptLine", "random.json", "0 +d\n1 jump\n", CommandLine::kExitUsage,
                 "bad.input:2: expected +CONTROL, -CONTROL or ui NAME after the frame number, got 'jump'"},
        RunError{"UnknownControl", "random.json", "0 +warp\n", CommandLine::kExitUsage,
                 "bad.input:1: unknown control 'warp'"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(HeadlessRun, UnwritableTraceIsAUsageError) {
  RunOptions o = options("random.json", 1);
  o.traceFile = path("no/such/folder/trace");
  EXPECT_EQ(run(o), CommandLine::kExitUsage);
  EXPECT_NE(errors_.str().find("--trace: cannot write"), std::string::npos) << errors_.str();
}

TEST_F(HeadlessRun, FramesZeroLoadsTheSceneAndStops) {
  ASSERT_EQ(run(options("tweens.json", 0)), CommandLine::kExitOk) << errors_.str();
  EXPECT_EQ(lines(readFile(path("trace"))).size(), 1u);  // the scene load alone
  EXPECT_EQ(readFile(path("state")), "{\"scene\":-1}\n");
}

// What a program hands the runtime: its options go into a recording's header when marked so,
// its fields end the state dump, and its check after the first load can stop the run.
TEST_F(HeadlessRun, TheProgramsHooksReachTheRecordingTheDumpAndTheStart) {
  GameHooks hooks;
  hooks.options = {{"--level", "N", "start at level N", "--scene", {}, 1, true},
                   {"--quiet", "", "say less", "", {}, {}, false},
                   {"--name", "WORDS", "a name", "", {}, {}, true}};
  hooks.stateFields = {
      {"frames", [](Engine& e, std::string& out) { json::appendNumber(out, std::int64_t(e.time().frame)); }},
      {"nothing", [](Engine&, std::string&) {}}};
  std::vector<std::string> loaded;
  hooks.sceneLoaded = [&loaded](Engine& e, const RunOptions& o) -> std::string {
    loaded.push_back(std::to_string(e.time().frame) + " " + std::to_string(e.scene().objects().size() > 0));
    return o.extras.contains("--fail") ? "--fail: the scene has no level 3" : "";
  };
  RunOptions o = options("tweens.json", 4);
  o.extras = {{"--level", "3"}, {"--quiet", ""}, {"--name", "two words"}};
  o.recordFile = path("run.input");
  errors_.str("");
  {
    Runtime rt(o, hooks, errors_);
    rt.sceneList.clear();
    ASSERT_EQ(rt.run(), CommandLine::kExitOk) << errors_.str();
  }
  // Once, after the load and before the first frame.
  EXPECT_EQ(loaded, std::vector<std::string>{"0 1"});
  EXPECT_EQ(readFile(path("state")), "{\"scene\":-1,\"frames\":4,\"nothing\":null}\n");
  EXPECT_EQ(lines(readFile(path("run.input")))[0],
            "# snare: --scene " + ShellWords::quote(kFixtures + "tweens.json") +
                " --level 3 --name 'two words' --dt 0.02 --frames 4 --seed 1");

  // A problem stops the run before its first frame, with one line and exit code 2.
  o.extras["--fail"] = "";
  o.recordFile.clear();
  Runtime failing(o, hooks, errors_);
  failing.sceneList.clear();
  EXPECT_EQ(failing.run(), CommandLine::kExitUsage);
  EXPECT_EQ(errors_.str(), "snare: --fail: the scene has no level 3\n");
  EXPECT_EQ(failing.framesRun(), 0u);
}

// The program itself: the same fixture run gives the trace of the in-process run, its state
// dump holds the game-wide record, and bad input is refused with exit code 2.
TEST_F(HeadlessRun, TheBuiltProgramRunsTheFixtureLikeTheRuntime) {
  RunOptions o = options("tweens.json", 30);
  o.seed = 3;
  ASSERT_EQ(run(o), CommandLine::kExitOk) << errors_.str();
  const std::string inProcess = readFile(path("trace"));

  // The program may warn (a scene list it cannot load), but says nothing else.
  const int code = runProgram("--headless --scene '" + kFixtures +
                              "tweens.json' --frames 30 --seed 3 --trace '" + path("trace2") + "' --state -");
  ASSERT_EQ(code, 0) << readFile(path("stderr"));
  // The game may trace its own setup (its stored volume) before the scene loads; from the
  // scene load on, the two runs are the same.
  const std::string program = readFile(path("trace2"));
  const auto sceneAt = program.find(R"({"frame":0,"t":0,"ev":"scene")");
  ASSERT_NE(sceneAt, std::string::npos) << program;
  EXPECT_EQ(program.substr(sceneAt), inProcess);
  const std::string state = readFile(path("stdout"));
  EXPECT_EQ(lines(state).size(), 1u) << state;
  EXPECT_EQ(state.rfind("{\"isGameAlive\":true,", 0), 0u) << state;
  EXPECT_NE(state.find(",\"scene\":-1,\"kid\":{\"x\":"), std::string::npos) << state;

  EXPECT_EQ(runProgram("--headless --frames x"), CommandLine::kExitUsage);
  EXPECT_EQ(readFile(path("stderr")),
            "snare: --frames: expected a number of frames (a whole number), got 'x'\n");
  EXPECT_EQ(runProgram("--help"), 0);
  EXPECT_NE(readFile(path("stdout")).find("--state FILE|-"), std::string::npos);
  EXPECT_EQ(runProgram("--headless --scene '" + kFixtures + "broken.json'"), CommandLine::kExitFailed);
  std::vector<std::string> errorLines;
  for (const auto& l : lines(readFile(path("stderr"))))
    if (l.rfind("warning: ", 0) != 0) errorLines.push_back(l);
  ASSERT_EQ(errorLines.size(), 1u) << readFile(path("stderr"));
  EXPECT_NE(errorLines[0].find("broken.json: objects[0].components[0].moveSeconds: expected a number"),
            std::string::npos);
}

// Outputs that cannot be written: a full disk (/dev/full, or a file size limit), a closed or
// full standard output. Each is one line naming the output and why, with exit code 1 (2 when it
// is known before the first frame), and a file cut short is gone.
struct Unwritable {
  const char* name;
  const char* before;  // shell words run first
  const char* args;    // after --headless --scene tweens.json --frames 300; DIR is the test's folder
  const char* out;     // where standard output goes
  int code;
  const char* message;  // the whole error line, after "snare: "; DIR as above
};

class UnwritableOutputs : public HeadlessRun, public ::testing::WithParamInterface<Unwritable> {};

TEST_P(UnwritableOutputs, FailNamingTheOutput) {
  const Unwritable& c = GetParam();
  fs::create_symlink("/dev/full", dir_ / "full");
  auto inDir = [&](std::string text) {
    for (auto at = text.find("DIR"); at != std::string::npos; at = text.find("DIR", at))
      text.replace(at, 3, dir_.string());
    return text;
  };
  const std::string args = "--headless --scene '" + kFixtures + "tweens.json' --frames 300 " + inDir(c.args);
  EXPECT_EQ(runShell(c.before, args, inDir(c.out)), c.code) << readFile(path("stderr"));
  EXPECT_EQ(errorLines(), std::vector<std::string>{"snare: " + inDir(c.message)}) << readFile(path("stderr"));
  // Nothing cut short is left: the folder holds the link and what the test made.
  for (const auto& e : fs::directory_iterator(dir_)) {
    const std::string name = e.path().filename().string();
    EXPECT_TRUE(name == "full" || name == "stderr" || name == "stdout") << name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    HeadlessRun, UnwritableOutputs,
    ::testing::Values(
        Unwritable{"TraceToAFullDisk", "", "--trace DIR/full", "", 1,
                   "--trace: cannot write 'DIR/full': No space left on device"},
        // ulimit -f counts blocks of 512 or 1024 bytes, by shell: the trace is longer either way.
        Unwritable{"TraceCutShortIsRemoved", "trap '' XFSZ; ulimit -f 4;", "--trace DIR/run.trace", "", 1,
                   "--trace: cannot write 'DIR/run.trace': File too large (the partial file is removed)"},
        Unwritable{"TraceToFullStandardOutput", "", "--trace -", ">/dev/full", 1,
                   "--trace: cannot write to standard output: No space left on device"},
        Unwritable{"TraceToClosedStandardOutput", "", "--trace -", ">&-", 2,
                   "--trace: cannot write to standard output: Bad file descriptor"},
        Unwritable{"StateToAFullDisk", "", "--state DIR/full", "", 1,
                   "--state: cannot write 'DIR/full': No space left on device"},
        Unwritable{"StateToFullStandardOutput", "", "--state -", ">/dev/full", 1,
                   "--state: cannot write to standard output: No space left on device"},
        Unwritable{"StateToClosedStandardOutput", "", "--state -", ">&-", 2,
                   "--state: cannot write to standard output: Bad file descriptor"},
        // A closed standard output is not handed to the next file opened: the trace stays a trace.
        Unwritable{"ClosedStandardOutputBesideAFile", "", "--trace DIR/run.trace --state -", ">&-", 2,
                   "--state: cannot write to standard output: Bad file descriptor"},
        Unwritable{"RecordingToAFullDisk", "", "--record DIR/full", "", 2,
                   "--record: cannot write 'DIR/full': No space left on device"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(HeadlessRun, HelpThatCannotBeWrittenFails) {
  EXPECT_EQ(runShell("", "--help", ">/dev/full"), CommandLine::kExitFailed);
  EXPECT_EQ(errorLines(), std::vector<std::string>{
                              "snare: cannot write the help to standard output: No space left on device"});
  // A bad option beside --help is an error, not the help.
  EXPECT_EQ(runShell("", "--help --fast", ">/dev/null"), CommandLine::kExitUsage);
  EXPECT_EQ(errorLines(), std::vector<std::string>{"snare: unknown option '--fast' (see --help)"});
}

// Input the program is handed, as it comes back in its messages and how it is read.
TEST_F(HeadlessRun, InputIsReadOnceAndShownShortAndEscaped) {
  // A pipe has nothing left for a second read.
  const std::string pipe = "cat '" + kFixtures + "tweens.json' |";
  EXPECT_EQ(runShell(pipe, "--headless --scene /dev/stdin --frames 1 --state -", ">'" + path("stdout") + "'"),
            0)
      << readFile(path("stderr"));
  EXPECT_NE(readFile(path("stdout")).find("\"scene\":-1,\"kid\":{"), std::string::npos);

  EXPECT_EQ(runShell("", "--headless --scene '" + dir_.string() + "'", ""), CommandLine::kExitFailed);
  EXPECT_EQ(errorLines(),
            std::vector<std::string>{"snare: " + dir_.string() + ": is a folder, not a scene file"});

  // A script line of 100 000 escape bytes: the message is one short line with none of them.
  std::ofstream(path("long.input")) << "0 +" << std::string(100'000, '\x1b') << "\n";
  EXPECT_EQ(runShell("", "--headless --input '" + path("long.input") + "'", ""), CommandLine::kExitUsage);
  const auto errors = errorLines();
  ASSERT_EQ(errors.size(), 1u);
  std::string shown;
  for (int i = 0; i < 37; ++i) shown += "\\x1b";
  EXPECT_EQ(errors[0], "snare: " + path("long.input") + ":1: unknown control '" + shown + "...'");
}

// Without the physics settings file the game's layers have no names: a scene that uses one
// says that file is the cause, and the warning names the path it looked for.
TEST_F(HeadlessRun, AMissingPhysicsFileIsNamedAsTheCause) {
  fs::create_directories(dir_ / "assets");
  std::ofstream(path("assets/ground.json"))
      << R"({ "objects": [ { "name": "Floor", "layer": "Ground", "components": [] } ] })";
  const std::string env = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SNARE_ASSETS='" + path("assets") + "'";
  EXPECT_EQ(runShell("", "--headless --scene ground.json --frames 1", "", env), CommandLine::kExitFailed);
  const std::string physics = path("assets") + "/physics/physics.json";
  EXPECT_NE(readFile(path("stderr")).find("warning: physics: cannot read " + physics + ";"),
            std::string::npos)
      << readFile(path("stderr"));
  EXPECT_EQ(errorLines(),
            std::vector<std::string>{"snare: ground.json: objects[0].layer: unknown layer \"Ground\" "
                                     "(the game's layer names come from " +
                                     physics + ", which could not be read)"});
}

// A window run needs a display it can show on: SDL's fallbacks that draw nowhere are refused
// unless SDL_VIDEODRIVER asks for one.
TEST_F(HeadlessRun, AWindowRunWithoutADisplayFails) {
  if (fs::exists("/dev/dri")) GTEST_SKIP() << "this machine may show a window on its console";
  const std::string scene =
      "--scene '" + kFixtures + "tweens.json' --frames 3 --trace '" + path("trace") + "'";
  const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy";
  EXPECT_EQ(runShell("", scene, ">/dev/null", noDisplay), CommandLine::kExitFailed);
  const auto errors = errorLines();
  ASSERT_FALSE(errors.empty()) << readFile(path("stderr"));
  // SDL's last resort is its off-screen driver (or, built without it, the dummy one).
  EXPECT_EQ(errors.back().rfind("snare: cannot open a window: no display: SDL found only its '", 0), 0u)
      << errors.back();
  EXPECT_TRUE(
      errors.back().ends_with("' video driver, which shows nothing (use --headless to run without one)"))
      << errors.back();
  EXPECT_EQ(readFile(path("trace")).find("\"shown\""), std::string::npos);
  // Asked for by name, a driver that shows nothing runs (the tests' windows use the dummy one).
  EXPECT_EQ(runShell("", scene, ">/dev/null", "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy"), 0)
      << readFile(path("stderr"));
  EXPECT_NE(readFile(path("trace")).find("\"shown\""), std::string::npos);
}

// The determinism fixtures' traces against the hashes stored beside their list: a change that
// moves them on every architecture at once (a library update, floats summed in another order)
// fails here, where comparing x86-64 with arm64 sees nothing. SNARE_UPDATE_HASHES=1 (what
// `tools/test --update-hashes` sets) rewrites the stored file instead.
class StoredTraceHashes : public HeadlessRun {
 protected:
  static constexpr const char* kList = SNARE_SOURCE_DIR "/tests/determinism.txt";
  static constexpr const char* kHashes = SNARE_SOURCE_DIR "/tests/determinism.sha256";

  // A run's arguments as tools/test-arm64 reads them: up to a '#', split at blanks, one space apart.
  static std::string runArgs(std::string line) {
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string out;
    for (std::string w; words >> w;) out += (out.empty() ? "" : " ") + w;
    return out;
  }

  std::string sha256(const std::string& file) {
    const std::string cmd = "sha256sum '" + file + "'";
    std::FILE* p = popen(cmd.c_str(), "r");
    if (!p) return {};
    char buf[65] = {};
    const std::size_t n = std::fread(buf, 1, 64, p);
    pclose(p);
    return n == 64 ? std::string(buf, 64) : std::string();
  }
};

TEST_F(StoredTraceHashes, EveryDeterminismRunMatchesItsStoredTraceHash) {
  std::vector<std::string> runs;
  for (const auto& l : lines(readFile(kList)))
    if (std::string args = runArgs(l); !args.empty()) runs.push_back(args);
  ASSERT_FALSE(runs.empty()) << "no runs in " << kList;

  // "HASH  ARGS" per line, as sha256sum writes them; '#' lines are comments.
  std::vector<std::pair<std::string, std::string>> stored;
  int lineNo = 0;
  for (const auto& l : lines(readFile(kHashes))) {
    ++lineNo;
    if (l.empty() || l.front() == '#') continue;
    const bool good =
        l.size() > 66 && l.compare(64, 2, "  ") == 0 && l.find_first_not_of("0123456789abcdef") >= 64;
    if (!good) {
      ADD_FAILURE() << kHashes << ":" << lineNo << ": expected \"SHA256  ARGS\", got '" << l << "'";
      continue;
    }
    stored.emplace_back(runArgs(l.substr(66)), l.substr(0, 64));
  }
  auto storedFor = [&](const std::string& args) {
    for (const auto& [a, h] : stored)
      if (a == args) return h;
    return std::string();
  };

  const char* update = std::getenv("SNARE_UPDATE_HASHES");
  const bool updating = update && std::string(update) == "1";
  const std::string how =
      "after an intended change, rewrite the stored hashes with `tools/test --update-hashes` (or "
      "SNARE_UPDATE_HASHES=1 ctest -R StoredTraceHashes in build/) and say why in the commit";
  std::string rewritten =
      "# SHA-256 of the trace of each run of determinism.txt (with --headless and --trace), by its\n"
      "# arguments. Checked in every build, arm64 under qemu too; rewritten by\n"
      "# `tools/test --update-hashes` after an intended change, which the commit explains.\n";
  for (const auto& args : runs) {
    const int code =
        runProgram("--headless " + args + " --trace '" + path("trace") + "' --state '" + path("state") + "'");
    ASSERT_EQ(code, 0) << "run '" << args << "' failed: " << readFile(path("stderr"));
    const std::string hash = sha256(path("trace"));
    ASSERT_EQ(hash.size(), 64u) << "sha256sum could not hash " << path("trace");
    const std::string old = storedFor(args);
    rewritten += hash + "  " + args + "\n";
    if (updating) {
      if (old != hash)
        std::printf("run '%s': trace hash %s -> %s\n", args.c_str(), old.empty() ? "(none)" : old.c_str(),
                    hash.c_str());
      continue;
    }
    if (old.empty())
      ADD_FAILURE() << "run '" << args << "' has no stored trace hash in " << kHashes
                    << " (this build's: " << hash << "); " << how;
    else
      EXPECT_EQ(old, hash) << "run '" << args << "': stored trace hash " << old << ", this build's " << hash
                           << "; " << how;
  }
  if (updating) {
    std::ofstream(kHashes, std::ios::binary) << rewritten;
    return;
  }
  for (const auto& [args, hash] : stored)
    if (std::find(runs.begin(), runs.end(), args) == runs.end())
      ADD_FAILURE() << kHashes << " stores a hash for '" << args << "', which " << kList << " does not list; "
                    << how;
}

TEST_F(HeadlessRun, ListComponentsPrintsEveryClassWithItsFieldKindsAndLoadsNothing) {
  // The scene named is never read: the listing needs no scene and no window.
  ASSERT_EQ(runProgram("--list-components --scene '" + path("nowhere.json") + "'"), 0)
      << readFile(path("stderr"));
  EXPECT_EQ(readFile(path("stderr")), "");
  const std::string out = readFile(path("stdout"));

  // Blocks by class: a name line, its indented lines, then one blank line.
  std::vector<std::string> names;
  std::map<std::string, std::vector<std::string>> blocks;
  bool blockEnded = true;
  for (const auto& l : lines(out)) {
    if (l.empty()) {
      blockEnded = true;
    } else if (l.front() != ' ') {
      EXPECT_TRUE(blockEnded) << "no blank line before " << l;
      names.push_back(l);
      blockEnded = false;
    } else {
      ASSERT_FALSE(names.empty()) << "a field line before any class: " << l;
      blocks[names.back()].push_back(l);
    }
  }
  EXPECT_GT(names.size(), 50u);
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());

  // A few classes of the engine and of the game, one field or method each, kinds as files write them.
  const std::pair<const char*, const char*> expected[] = {
      {"Rigidbody2D", "  bodyType: enum, one of \"Dynamic\", \"Kinematic\", \"Static\""},
      {"Rigidbody2D", "  gravityScale: number"},
      {"AudioSource", "  clip: sound"},
      {"PlayerController", "  runSpeed: number"},
      {"PlayerController", "  groundLayer: layer mask"},
      {"SavePoint", "  anim: component reference to Animator (\"@id\" or \"@id:Type\")"},
      {"SavePoint", "  camPos: 3D vector [x, y, z]"},
      {"MenuCanvas", "  method StartGame()"},
      {"Button", "  onClick: event binding"},
      // A class with a registered base names it and lists the base's fields as its own.
      {"EnemyTibbo", "  base: EnemyApple"},
      {"EnemyTibbo", "  moveToPos: object reference \"@id\""},
      {"EnemyTibbo", "  flag: bool"},
      {"TriggerByKidS", "  base: TriggerByKid"},
      {"TriggerByKidS", "  movedObject: object reference \"@id\""},
  };
  for (const auto& [cls, line] : expected) {
    const auto& block = blocks[cls];
    EXPECT_NE(std::find(block.begin(), block.end(), line), block.end())
        << cls << " lacks '" << line << "' in:\n"
        << out;
  }
}

}  // namespace
