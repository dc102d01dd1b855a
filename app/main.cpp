// The program: the command line, then one run of the game, in a window or headless.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "engine/app/CommandLine.h"
#include "engine/app/Runtime.h"
#include "engine/app/StandardStreams.h"
#include "game/DeathLog.h"
#include "game/GameComponents.h"
#include "game/PracticeStart.h"
#include "game/StageRecords.h"
#include "menus/ControlsSettings.h"
#include "menus/VolumeSlider.h"

int main(int argc, char** argv) {
  engine::StandardStreams::holdClosed();
  const engine::CommandLineResult cl = engine::CommandLine::parse(argc, argv);
  // A bad line is an error even beside --help: a script must not take the help for a run.
  if (!cl.ok()) {
    std::fprintf(stderr, "snare: %s\n", cl.error.c_str());
    return engine::CommandLine::kExitUsage;
  }
  if (cl.options.help) {
    const std::string help = engine::CommandLine::helpText();
    if (std::fwrite(help.data(), 1, help.size(), stdout) != help.size() || std::fflush(stdout) != 0) {
      std::fprintf(stderr, "snare: cannot write the help to standard output: %s\n", std::strerror(errno));
      return engine::CommandLine::kExitFailed;
    }
    return engine::CommandLine::kExitOk;
  }
  if (cl.options.listComponents) {
    const std::string listing = engine::Runtime::componentListing(registerGameComponents);
    if (std::fwrite(listing.data(), 1, listing.size(), stdout) != listing.size() || std::fflush(stdout) != 0) {
      std::fprintf(stderr, "snare: cannot write the component list to standard output: %s\n", std::strerror(errno));
      return engine::CommandLine::kExitFailed;
    }
    return engine::CommandLine::kExitOk;
  }
  if (std::string error; !cl.options.deathsFile.empty() && !DeathLog::open(cl.options.deathsFile, error)) {
    std::fprintf(stderr, "snare: --deaths: %s\n", error.c_str());
    return engine::CommandLine::kExitUsage;
  }
  int code = engine::CommandLine::kExitFailed;
  try {
    engine::Runtime runtime(cl.options, {registerGameComponents, registerGameState, applyStoredSettings});
    // Every game played in a window is kept; headless runs record only what --record asks.
    if (!cl.options.headless) runtime.keptRunsFolder = engine::RunArchive::defaultFolder();
    runtime.keptRunFacts = StageRecords::facts;
    runtime.controlsText = controlsInUseText;
    runtime.useControls = useControlsForRun;
    code = runtime.start();
    // The practice start writes the save that the scene's Starts read, so it comes between
    // the load and the first frame.
    if (code == engine::CommandLine::kExitOk && cl.options.stage) {
      if (const std::string problem = PracticeStart::apply(runtime.engine(), *cl.options.stage);
          !problem.empty()) {
        std::fprintf(stderr, "snare: %s\n", problem.c_str());
        code = engine::CommandLine::kExitUsage;
      }
    }
    if (code == engine::CommandLine::kExitOk) code = runtime.run();
  } catch (const std::exception& e) {
    // Nothing should get here; if something does, say what rather than abort.
    std::fprintf(stderr, "snare: %s\n", e.what());
  }
  if (std::string error; !DeathLog::close(error)) {
    std::fprintf(stderr, "snare: --deaths: %s\n", error.c_str());
    if (code == engine::CommandLine::kExitOk) code = engine::CommandLine::kExitFailed;
  }
  engine::Runtime::shutdownPlatform();
  return code;
}
