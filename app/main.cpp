// The program: the command line, then one run of the game, in a window or headless.
#include <cstdio>
#include <exception>
#include <string>

#include "engine/app/CommandLine.h"
#include "engine/app/Runtime.h"
#include "game/DeathLog.h"
#include "game/GameComponents.h"
#include "game/PracticeStart.h"
#include "menus/VolumeSlider.h"

int main(int argc, char** argv) {
  const engine::CommandLineResult cl = engine::CommandLine::parse(argc, argv);
  if (cl.options.help) {
    std::fputs(engine::CommandLine::helpText().c_str(), stdout);
    return engine::CommandLine::kExitOk;
  }
  if (!cl.ok()) {
    std::fprintf(stderr, "snare: %s\n", cl.error.c_str());
    return engine::CommandLine::kExitUsage;
  }
  if (!cl.options.deathsFile.empty() && !DeathLog::open(cl.options.deathsFile)) {
    std::fprintf(stderr, "snare: --deaths: cannot write '%s'\n", cl.options.deathsFile.c_str());
    return engine::CommandLine::kExitUsage;
  }
  int code = engine::CommandLine::kExitFailed;
  try {
    engine::Runtime runtime(cl.options, {registerGameComponents, registerGameState, applyStoredVolume});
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
  DeathLog::close();
  engine::Runtime::shutdownPlatform();
  return code;
}
