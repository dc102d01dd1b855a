#pragma once
// The program's command line:
//
//   snare [--headless] [--scene INDEX|FILE] [--frames N] [--dt SECONDS] [--seed N]
//         [--input FILE] [--replay FILE] [--watch FILE] [--record FILE] [--trace FILE|-]
//         [--state FILE|-] [--settings FILE] [--help] [--list-components]
//
// and the options the program adds (ExtraOption), each listed in --help where the program places
// it. Parsing only reads the words, and for --replay and --watch the first line of the file; it
// opens nothing else. Every mistake gives one line for the user and exit code 2 (kExitUsage). A
// value may also follow its option after '=' (--frames=10).

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// What one run of the program is asked to do.
struct RunOptions {
  /// No window and no audio device; every frame advances the game by `dt`.
  bool headless = false;
  /// The listed scene to start with (0 the menu, 1 the game); ignored when sceneFile is set.
  int sceneIndex = 0;
  /// A scene file to start with instead of a listed scene ("" for none).
  std::string sceneFile;
  /// Frames to run; unset: until the game quits.
  std::optional<std::uint64_t> frames;
  /// Game seconds per frame: always headless, and in a window when given (paced to the clock).
  double dt = 0.02;
  /// `dt` was given on the command line.
  bool dtGiven = false;
  /// Seed of the random generator; unset: 1 headless, the clock in a window.
  std::optional<std::uint64_t> seed;
  /// Input script to play ("" for none).
  std::string inputFile;
  /// The recording --replay played: its header's words stood in its place, then --input FILE
  /// ("" for none).
  std::string replayFile;
  /// --watch: the recording (replayFile) plays in a window with the watcher's keys (pause, speed,
  /// step); it is not kept, and the window's keys and mouse do not reach the game.
  bool watch = false;
  /// Where to record the run's presses and releases as an input script ("" for no recording).
  std::string recordFile;
  /// A virtual pad script to play into an SDL virtual game pad, window runs only ("" for none).
  std::string virtualPadFile;
  /// Where the trace goes: a file, "-" for standard output, "" for no trace.
  std::string traceFile;
  /// Where the state dump goes at the end: a file, "-" for standard output, "" for none.
  std::string stateFile;
  /// Settings file to use instead of the one in the per-user folder ("" for that one).
  std::string settingsFile;
  /// The values of the extra options given, by name ("--stage" -> "3"; "" for a switch); the
  /// game reads its own. An option given twice keeps its last value.
  std::map<std::string, std::string, std::less<>> extras;
  /// Print the option list and exit.
  bool help = false;
  /// Print every component class scene files may name, with its fields and their kinds, and exit.
  bool listComponents = false;
  /// The words of the command line as given, after the program name (a recording names them).
  std::vector<std::string> arguments;
};

/// An option the program adds to the engine's own (a practice start): parsed, listed in
/// --help and repeated in a recording's header like the engine's options, its value kept in
/// RunOptions::extras for the program to act on.
struct ExtraOption {
  /// "--stage". A name the engine's own table holds is never this option.
  std::string name;
  /// The value's name in the help ("N"); "" for a switch, which takes no value.
  std::string value;
  /// What it does, the rest of its help line.
  std::string help;
  /// The option --help lists it after ("--scene"); "" or a name not listed: at the end.
  std::string after;
  /// Checks the value and may write it in its one form ("03" -> "3"); returns "" or what is
  /// wrong with it, without the option's name. Empty: every value is taken.
  std::function<std::string(std::string& value)> check;
  /// Without --scene, a run given this option starts this listed scene.
  std::optional<int> startsScene;
  /// A recording's header repeats it after --scene, so its replay starts as the run did.
  bool recorded = false;
};

/// The outcome of parsing a command line.
struct CommandLineResult {
  RunOptions options;
  /// One line saying what is wrong ("" when the line is good).
  std::string error;
  bool ok() const { return error.empty(); }
};

class CommandLine {
 public:
  /// Reads the first line of the file at `path`, without its line end, for --replay; nothing,
  /// with why in `error`, when it cannot.
  using FirstLineReader =
      std::function<std::optional<std::string>(const std::string& path, std::string& error)>;

  /// The run went as asked.
  static constexpr int kExitOk = 0;
  /// The run could not start or finish: a scene that does not load, a file that cannot be written.
  static constexpr int kExitFailed = 1;
  /// The command line, or the input script it names, is wrong.
  static constexpr int kExitUsage = 2;

  /// Parses the arguments after the program name, with the program's `extra` options beside
  /// the engine's. --replay's header is read with `readLine` (the file's own first line unless
  /// given).
  static CommandLineResult parse(const std::vector<std::string>& args, const FirstLineReader& readLine = {},
                                 const std::vector<ExtraOption>& extra = {});
  /// The first line of a file, at most kMaxHeaderLine bytes, as --replay reads it.
  static std::optional<std::string> readFirstLine(const std::string& path, std::string& error);
  /// The longest header line --replay reads.
  static constexpr std::size_t kMaxHeaderLine = 64 * 1024;
  /// Parses main()'s arguments (argv[0] is the program and is skipped).
  static CommandLineResult parse(int argc, const char* const* argv,
                                 const std::vector<ExtraOption>& extra = {});

  /// The usage line and one line per option, the `extra` ones in their places, for --help.
  static std::string helpText(const std::vector<ExtraOption>& extra = {});
};

}  // namespace engine
