// Watching a kept run: the recording's header says how it ended (`# end: frames N trace-hash H`,
// the SHA-256 sha256sum gives the headless replay's trace), a watch at any speed plays to that
// same end, a step while paused runs exactly one frame, and a run that now plays differently is
// reported (the headless replay exits with code 3).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/app/CommandLine.h"
#include "engine/app/RecordedEnd.h"
#include "engine/app/RunWatcher.h"
#include "engine/app/Runtime.h"
#include "engine/core/ProgramState.h"
#include "game/GameComponents.h"
#include "game/GameProgram.h"
#include "game/StageRecords.h"
#include "tests/support/FreshProgramTest.h"
#include "tests/support/ReadFile.h"
#include "tests/support/RunProgram.h"

namespace fs = std::filesystem;

namespace {

using test_support::readFile;

const std::string kSource = SNARE_SOURCE_DIR;

class Watch : public test_support::FreshProgramTest {
 protected:
  // The game's hooks as the program has them (the practice start of a --stage header, the
  // header's --stage), without the player's stored settings.
  static engine::GameHooks hooks() {
    engine::GameHooks h = gameHooks();
    h.settingsReady = {};
    return h;
  }

  // Plays stage 1 with three deaths as a kept run (the path a window run takes) and returns its file.
  fs::path keep() {
    engine::RunOptions o;
    o.headless = true;
    o.sceneIndex = 1;
    setPracticeStage(o, 1);
    o.frames = 600;
    o.inputFile = kSource + "/tests/fixtures/game/three_deaths.input";
    std::ostringstream errors;
    engine::Runtime rt(o, hooks(), errors);
    rt.keptRunsFolder = (dir_ / "runs").string();
    rt.keptRunFacts = StageRecords::facts;
    EXPECT_EQ(rt.start(), 0) << errors.str();
    rt.engine().log().setQuiet(true);
    EXPECT_EQ(rt.run(), 0) << errors.str();
    engine::ProgramState::instance().resetAll();
    return rt.keptRunFile();
  }

  struct Watched {
    int code = -1;
    std::uint64_t frames = 0;
    std::string problem;
    std::string state;
  };
  // Watches `file` as --watch does (without a window: nothing drawn or paced), the watcher's
  // commands given by `commands` before each picture.
  Watched watch(const fs::path& file, std::function<void(engine::RunWatcher&)> commands) {
    const fs::path state = dir_ / "watch.state";
    engine::CommandLineResult cl = engine::CommandLine::parse(
        std::vector<std::string>{"--watch", file.string(), "--state", state.string()}, {},
        gameCommandLineOptions());
    EXPECT_TRUE(cl.ok()) << cl.error;
    cl.options.headless = true;  // the command line refuses it; the loop runs all the same
    std::ostringstream errors;
    Watched w;
    {
      engine::Runtime rt(cl.options, hooks(), errors);
      rt.watchCommands = std::move(commands);
      if (rt.start() == 0) {
        rt.engine().log().setQuiet(true);
        w.code = rt.run();
      }
      w.frames = rt.framesRun();
      w.problem = rt.endProblem();
    }
    engine::ProgramState::instance().resetAll();
    w.state = readFile(state);
    return w;
  }

  // Runs the program on `args` (after its path); returns the exit code and fills `err`.
  static int program(const std::string& args, std::string& err) {
    test_support::ProgramRun r = test_support::runProgram("snare", args);
    err = std::move(r.errors);
    return r.code;
  }

  std::string sha256(const fs::path& file) {
    std::string out;
    if (std::FILE* p = ::popen(("sha256sum '" + file.string() + "'").c_str(), "r")) {
      char buf[128];
      while (std::fgets(buf, sizeof buf, p)) out += buf;
      ::pclose(p);
    }
    return out.substr(0, out.find(' '));
  }
};

TEST_F(Watch, TheEndLineHoldsTheReplaysTraceHashAndEveryWatchSpeedEndsThere) {
  const fs::path run = keep();
  const auto end = engine::RecordedEnd::read(run.string());
  ASSERT_TRUE(end) << readFile(run);
  EXPECT_EQ(end->frames, 600u);

  // The hash is the one the determinism checks take: sha256sum of the headless replay's trace ...
  std::string err;
  const fs::path trace = dir_ / "replay.trace";
  const fs::path state = dir_ / "replay.state";
  ASSERT_EQ(program("--headless --replay '" + run.string() + "' --trace '" + trace.string() + "' --state '" +
                        state.string() + "'",
                    err),
            0)
      << err;
  // ... less the lines of what the machine and the settings decide (the volume set at start),
  // which no end may hang on.
  const fs::path game = dir_ / "game.trace";
  {
    std::istringstream in(readFile(trace));
    std::ofstream out(game);
    for (std::string line; std::getline(in, line);)
      if (line.find("\"ev\":\"volume\"") == std::string::npos &&
          line.find("\"ev\":\"screen\"") == std::string::npos)
        out << line << '\n';
  }
  EXPECT_EQ(sha256(game), end->traceHash);

  for (const auto speed : {engine::RunWatcher::Command::Speed1, engine::RunWatcher::Command::Speed2,
                           engine::RunWatcher::Command::Speed4}) {
    int pictures = 0;
    const Watched w = watch(run, [&](engine::RunWatcher& watcher) {
      if (pictures++ == 0) watcher.command(speed);
    });
    EXPECT_EQ(w.code, 0);
    EXPECT_EQ(w.frames, 600u);
    EXPECT_EQ(w.problem, "");
    EXPECT_EQ(w.state, readFile(state)) << "the watch ends in the replay's state";
    // 600 frames in pictures of 1, 2 or 4 frames, and the one that sees the end.
    const int perPicture = speed == engine::RunWatcher::Command::Speed1   ? 1
                           : speed == engine::RunWatcher::Command::Speed2 ? 2
                                                                          : 4;
    EXPECT_EQ(pictures, 600 / perPicture + 1);
  }
}

TEST_F(Watch, AStepWhilePausedRunsExactlyOneFrame) {
  const fs::path run = keep();
  std::vector<std::uint64_t> seen;
  int pictures = 0;
  const Watched w = watch(run, [&](engine::RunWatcher& watcher) {
    ++pictures;
    seen.push_back(watcher.frame());
    if (pictures == 3) watcher.command(engine::RunWatcher::Command::TogglePause);  // after 2 frames
    // Two presses before one picture are one step.
    if (pictures == 5) watcher.command(engine::RunWatcher::Command::Step);
    if (pictures == 5) watcher.command(engine::RunWatcher::Command::Step);
    if (pictures == 8) watcher.command(engine::RunWatcher::Command::Leave);
  });
  EXPECT_EQ(w.code, 0);
  // Frames before each picture: 0, 1, 2 then paused at 2, one step to 3, paused again.
  EXPECT_EQ(seen, (std::vector<std::uint64_t>{0, 1, 2, 2, 2, 3, 3, 3}));
  EXPECT_EQ(w.frames, 3u);
  EXPECT_EQ(w.problem, "") << "a watch left early is no end to check";
}

TEST_F(Watch, ARunThatEndsDifferentlyIsReported) {
  const fs::path run = keep();
  // The same run with its first death's key lines moved: it no longer ends as recorded.
  std::string text = readFile(run);
  const fs::path changed = dir_ / "changed.input";
  {
    std::istringstream in(text);
    std::ofstream out(changed);
    bool shifted = false;
    for (std::string line; std::getline(in, line);) {
      if (!shifted && !line.empty() && line[0] != '#') {
        line = std::to_string(std::stoi(line) + 7) + line.substr(line.find(' '));
        shifted = true;
      }
      out << line << '\n';
    }
  }
  std::string err;
  EXPECT_EQ(program("--headless --replay '" + changed.string() + "'", err), engine::Runtime::kExitDiffers)
      << err;
  EXPECT_NE(err.find("snare: this run ended differently than when it was recorded: "), std::string::npos)
      << err;

  const Watched w = watch(changed, {});
  EXPECT_EQ(w.code, 0) << "a watch shows the difference and goes on";
  EXPECT_EQ(w.problem.rfind("this run ended differently than when it was recorded: ", 0), 0u) << w.problem;

  // A recording from before the end line is played without the check.
  std::string old = text;
  old.erase(old.find("# end: "), old.find('\n', old.find("# end: ")) - old.find("# end: ") + 1);
  std::ofstream(dir_ / "old.input") << old;
  EXPECT_EQ(program("--headless --replay '" + (dir_ / "old.input").string() + "'", err), 0) << err;
}

}  // namespace
