#pragma once
// What the game hands the engine's runtime beside its components: the options it adds to the
// command line (--stage N, the practice start, and --deaths FILE), the state dump's "kid" field,
// and the practice start's save written after the first load. app/main.cpp, the tests and the
// benchmarks that run the game as the program does take them from here.
//
//   const auto cl = engine::CommandLine::parse(argc, argv, gameCommandLineOptions());
//   engine::Runtime runtime(cl.options, gameHooks());

#include <optional>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/Runtime.h"

/// The game's options, each with its place in --help: --stage N after --scene (1 to
/// StageIndex::kCount; without --scene it starts the game scene, and a recording repeats it),
/// --deaths FILE after --list-components (a file, not standard output).
std::vector<engine::ExtraOption> gameCommandLineOptions();

/// Everything the game adds to a run: its components, its program-wide state, its stored
/// settings, its options, the "kid" field of the state dump (the world position of the active
/// object tagged "Player", or null) and the practice start of --stage.
engine::GameHooks gameHooks();

/// The state dump's "kid" field alone.
engine::StateField kidStateField();

/// The stage of --stage N in a parsed line, or nothing.
std::optional<int> practiceStage(const engine::RunOptions& options);
/// Gives `options` the practice start at `stage` (nothing: none), as --stage N does.
void setPracticeStage(engine::RunOptions& options, std::optional<int> stage);
/// The file of --deaths FILE in a parsed line ("" for none).
std::string deathsFile(const engine::RunOptions& options);
