// The program: the command line, then one run of the game, in a window or headless.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/Runtime.h"
#include "engine/app/StandardStreams.h"
#include "engine/core/ProgramState.h"
#include "game/DeathLog.h"
#include "game/GameComponents.h"
#include "game/GameProgram.h"
#include "game/StageRecords.h"
#include "menus/ControlsSettings.h"

int main(int argc, char** argv) {
  engine::StandardStreams::holdClosed();
  const std::vector<engine::ExtraOption> gameOptions = gameCommandLineOptions();
  const engine::CommandLineResult cl = engine::CommandLine::parse(argc, argv, gameOptions);
  // A bad line is an error even beside --help: a script must not take the help for a run.
  if (!cl.ok()) {
    std::fprintf(stderr, "snare: %s\n", cl.error.c_str());
    return engine::CommandLine::kExitUsage;
  }
  if (cl.options.help) {
    const std::string help = engine::CommandLine::helpText(gameOptions);
    if (std::fwrite(help.data(), 1, help.size(), stdout) != help.size() || std::fflush(stdout) != 0) {
      std::fprintf(stderr, "snare: cannot write the help to standard output: %s\n", std::strerror(errno));
      return engine::CommandLine::kExitFailed;
    }
    return engine::CommandLine::kExitOk;
  }
  if (cl.options.listComponents) {
    const std::string listing = engine::Runtime::componentListing(registerGameComponents);
    if (std::fwrite(listing.data(), 1, listing.size(), stdout) != listing.size() ||
        std::fflush(stdout) != 0) {
      std::fprintf(stderr, "snare: cannot write the component list to standard output: %s\n",
                   std::strerror(errno));
      return engine::CommandLine::kExitFailed;
    }
    return engine::CommandLine::kExitOk;
  }
  if (std::string error, file = deathsFile(cl.options); !file.empty() && !DeathLog::open(file, error)) {
    std::fprintf(stderr, "snare: --deaths: %s\n", error.c_str());
    return engine::CommandLine::kExitUsage;
  }
  // One run of the program's Runtime; what the menu asked to watch when it ended, and whether
  // a watched run's window was closed, come back through the pointers.
  auto runOnce = [](const engine::RunOptions& options, std::string* watchRequest, bool* windowClosed) {
    int code = engine::CommandLine::kExitFailed;
    try {
      engine::Runtime runtime(options, gameHooks());
      // Every game played in a window is kept; headless runs record only what --record asks.
      if (!options.headless) runtime.keptRunsFolder = engine::RunArchive::defaultFolder();
      runtime.keptRunFacts = StageRecords::facts;
      runtime.controlsText = controlsInUseText;
      runtime.useControls = useControlsForRun;
      code = runtime.run();
      if (watchRequest) *watchRequest = runtime.watchRequest();
      if (windowClosed) *windowClosed = runtime.watchWindowClosed();
    } catch (const std::exception& e) {
      // Nothing should get here; if something does, say what rather than abort.
      std::fprintf(stderr, "snare: %s\n", e.what());
    }
    return code;
  };
  std::string watchRequest;
  int code = runOnce(cl.options, &watchRequest, nullptr);
  // The menu's Replays panel asked to watch a kept run: watch it, then back to the menu, until
  // the player quits (or closes a watched run's window).
  while (code == engine::CommandLine::kExitOk && !watchRequest.empty()) {
    engine::ProgramState::instance().resetAll();
    std::vector<std::string> words{"--watch", watchRequest};
    engine::CommandLineResult watch = engine::CommandLine::parse(words, {}, gameOptions);
    bool closed = false;
    if (!watch.ok()) {
      std::fprintf(stderr, "snare: %s\n", watch.error.c_str());
    } else {
      runOnce(watch.options, nullptr, &closed);
    }
    if (closed) break;
    engine::ProgramState::instance().resetAll();
    engine::RunOptions menu;
    menu.settingsFile = cl.options.settingsFile;
    watchRequest.clear();
    code = runOnce(menu, &watchRequest, nullptr);
  }
  if (std::string error; !DeathLog::close(error)) {
    std::fprintf(stderr, "snare: --deaths: %s\n", error.c_str());
    if (code == engine::CommandLine::kExitOk) code = engine::CommandLine::kExitFailed;
  }
  engine::Runtime::shutdownPlatform();
  return code;
}
