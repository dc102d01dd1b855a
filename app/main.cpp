// The program: the command line, then one run of the game, in a window or headless.
#include <cstdio>
#include <exception>

#include "engine/app/CommandLine.h"
#include "engine/app/Runtime.h"
#include "game/GameComponents.h"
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
  int code = engine::CommandLine::kExitFailed;
  try {
    engine::Runtime runtime(cl.options, {registerGameComponents, registerGameState, applyStoredVolume});
    code = runtime.run();
  } catch (const std::exception& e) {
    // Nothing should get here; if something does, say what rather than abort.
    std::fprintf(stderr, "snare: %s\n", e.what());
  }
  engine::Runtime::shutdownPlatform();
  return code;
}
