#pragma once
// The program's command line:
//
//   snare [--headless] [--scene INDEX|FILE] [--stage N] [--frames N] [--dt SECONDS] [--seed N]
//         [--input FILE] [--replay FILE] [--record FILE] [--trace FILE|-] [--state FILE|-]
//         [--settings FILE] [--deaths FILE] [--help] [--list-components]
//
// Parsing only reads the words, and for --replay the first line of its file; it opens nothing
// else. Every mistake gives one line for the user and exit code 2 (kExitUsage). A value may also
// follow its option after '=' (--frames=10).

#include <cstdint>
#include <functional>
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
  /// Practice start: begin as if saved at this stage's entry save point (1 to kStageCount);
  /// the game applies it. Without --scene it starts the game scene (index 1).
  std::optional<int> stage;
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
  /// Where the game writes one JSON line per death of the Kid ("" for nowhere); the game opens it.
  std::string deathsFile;
  /// Print the option list and exit.
  bool help = false;
  /// Print every component class scene files may name, with its fields and their kinds, and exit.
  bool listComponents = false;
  /// The words of the command line as given, after the program name (a recording names them).
  std::vector<std::string> arguments;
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
  /// Stages --stage accepts (1 to this).
  static constexpr int kStageCount = 7;

  /// Parses the arguments after the program name. --replay's header is read with `readLine`
  /// (the file's own first line unless given).
  static CommandLineResult parse(const std::vector<std::string>& args, const FirstLineReader& readLine = {});
  /// The first line of a file, at most kMaxHeaderLine bytes, as --replay reads it.
  static std::optional<std::string> readFirstLine(const std::string& path, std::string& error);
  /// The longest header line --replay reads.
  static constexpr std::size_t kMaxHeaderLine = 64 * 1024;
  /// Parses main()'s arguments (argv[0] is the program and is skipped).
  static CommandLineResult parse(int argc, const char* const* argv);

  /// The usage line and one line per option, for --help.
  static std::string helpText();
};

}  // namespace engine
