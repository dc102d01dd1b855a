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
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/ProgramState.h"
#include "engine/input/InputSystem.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const std::string kFixtures = std::string(SNARE_SOURCE_DIR) + "/tests/fixtures/headless/";

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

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
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("snare_headless_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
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

  // No game state in this process: just the scene and the object tagged "Player".
  EXPECT_EQ(readFile(path("state")), "{\"scene\":-1,\"kid\":{\"x\":-2,\"y\":0,\"z\":0}}\n");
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
  EXPECT_EQ(readFile(path("state")), "{\"scene\":1,\"kid\":null}\n");
  EXPECT_EQ(listed(0, "random.json"), CommandLine::kExitOk) << errors_.str();
  EXPECT_EQ(readFile(path("trace")).rfind(R"({"frame":0,"t":0,"ev":"scene","index":1})", 0), 0u);
  EXPECT_EQ(listed(2, ""), CommandLine::kExitUsage);
  EXPECT_EQ(errors_.str(), "snare: --scene: no scene 2 (scenes.json lists 2: 0 to 1)\n");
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
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeadlessRun, UnwritableTraceIsAUsageError) {
  RunOptions o = options("random.json", 1);
  o.traceFile = path("no/such/folder/trace");
  EXPECT_EQ(run(o), CommandLine::kExitUsage);
  EXPECT_NE(errors_.str().find("--trace: cannot write"), std::string::npos) << errors_.str();
}

TEST_F(HeadlessRun, FramesZeroLoadsTheSceneAndStops) {
  ASSERT_EQ(run(options("tweens.json", 0)), CommandLine::kExitOk) << errors_.str();
  EXPECT_EQ(lines(readFile(path("trace"))).size(), 1u);  // the scene load alone
  EXPECT_EQ(readFile(path("state")), "{\"scene\":-1,\"kid\":{\"x\":0,\"y\":0,\"z\":0}}\n");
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
  };
  for (const auto& [cls, line] : expected) {
    const auto& block = blocks[cls];
    EXPECT_NE(std::find(block.begin(), block.end(), line), block.end())
        << cls << " lacks '" << line << "' in:\n"
        << out;
  }
}

}  // namespace
