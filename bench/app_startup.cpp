// Start-up time, the first frames of the game, exits and peak memory of the whole program,
// measured from outside: the program is started as a player or a tool would start it.
//   - first menu frame: from the start of a windowed run to its first presented frame (the
//     trace's "shown" line; the run draws one frame of the menu), also as a ratio to a bare SDL
//     program (helpers/bare_sdl.cpp) that makes the same window and renderer calls, loads a
//     font and presents once, timed in the same run
//   - one-frame run: the same run's whole wall time, to its exit, so a slow exit shows; and as
//     a ratio to the bare program's whole run, which makes the same window-mode change after
//     its present as the game makes for its stored setting (read from the game's "screen"
//     trace line): the default is full screen, and a full-screen switch and closing a
//     full-screen window each wait on the window system, so both programs pay for them
//   - zero-frame headless run: load the game scene and stop, as a ratio to the bare program
//     starting and stopping SDL's input on the dummy drivers
//   - first game frames: the longest of the first ten frames of the game scene (the trace's
//     "frametime" lines, from the frame that loads it, leaving out the frame that presents the
//     program's first picture), after Start in the menu and when the run starts in the game
//   - peak memory headless: 30 s of the game scene headless
//   - peak memory windowed: the recorded route through stages 1 to 3 played in a window
// Windowed runs need a display; without one the program re-runs itself under xvfb-run.

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "BenchReport.h"

namespace {

using Clock = std::chrono::steady_clock;

struct RunResult {
  double seconds = 0;                 // start to exit
  std::optional<double> markSeconds;  // start to the first output line holding the mark
  double peakMegabytes = 0;
  int exitCode = -1;
};

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A pseudo-terminal for the program's standard output: the C library writes a terminal line by
// line, so each trace line arrives as it is written rather than when a buffer fills.
struct Terminal {
  int main = -1;
  std::string follower;
  bool open() {
    main = posix_openpt(O_RDWR | O_NOCTTY);
    if (main < 0 || grantpt(main) != 0 || unlockpt(main) != 0) return false;
    const char* name = ptsname(main);
    if (!name) return false;
    follower = name;
    return true;
  }
};

// Runs the program; with a `mark`, reads its standard output and notes when the mark appears.
RunResult run(std::vector<std::string> args, const char* mark = nullptr) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  Terminal term;
  if (mark && !term.open()) {
    std::fprintf(stderr, "no pseudo-terminal: %s\n", std::strerror(errno));
    return {};
  }
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    // The program's own output is not the benchmark's.
    if (mark) {
      const int out = ::open(term.follower.c_str(), O_WRONLY | O_NOCTTY);
      if (out < 0) _exit(127);
      dup2(out, STDOUT_FILENO);
      close(out);
      close(term.main);
    } else {
      std::freopen("/dev/null", "w", stdout);
    }
    std::freopen("/dev/null", "w", stderr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  RunResult r;
  int status = 0;
  rusage usage{};
  if (mark) {
    // Reads while the program runs (it blocks on a full terminal otherwise), stamping the mark.
    std::string seen;
    char buf[4096];
    bool ended = false;
    for (;;) {
      pollfd p{term.main, POLLIN, 0};
      const int ready = poll(&p, 1, ended ? 0 : 5);
      if (ready < 0 && errno != EINTR) break;
      if (ready > 0) {
        const ssize_t n = read(term.main, buf, sizeof buf);
        if (n <= 0 && errno != EINTR) break;  // EIO: the program and its children closed it
        if (n > 0 && !r.markSeconds) {
          seen.append(buf, static_cast<std::size_t>(n));
          if (seen.find(mark) != std::string::npos) r.markSeconds = since(start);
          // Keep only a tail that a mark split over two reads could start in.
          if (seen.size() > 4096) seen.erase(0, seen.size() - 256);
        }
        continue;
      }
      if (ended) break;  // what was left has been read
      if (wait4(pid, &status, WNOHANG, &usage) == pid) {
        r.seconds = since(start);
        ended = true;
      }
    }
    close(term.main);
  }
  if (!mark || r.seconds == 0) {
    wait4(pid, &status, 0, &usage);
    r.seconds = since(start);
  }
  r.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// The first line of a recorded run: "# snare: ARGS", the arguments that replay it.
std::vector<std::string> replayArgs(const std::string& inputFile) {
  std::ifstream in(inputFile);
  std::string line;
  std::getline(in, line);
  const std::string prefix = "# snare: ";
  std::vector<std::string> args;
  if (line.rfind(prefix, 0) != 0) return args;
  std::istringstream words(line.substr(prefix.size()));
  for (std::string w; words >> w;) args.push_back(w);
  return args;
}

// A number field of a trace line ("ms":12.5), or nullopt.
std::optional<double> field(const std::string& line, const std::string& key) {
  const std::string k = "\"" + key + "\":";
  const auto at = line.find(k);
  if (at == std::string::npos) return std::nullopt;
  return std::strtod(line.c_str() + at + k.size(), nullptr);
}

// The longest "frametime" of the ten frames from the one in which the game scene (index 1)
// was loaded: the load itself, the Starts of the next frame and the first pictures drawn. The
// frame that presents the program's first picture is not one of them: it is the start-up,
// which the first-frame figures time (a run started in the game shows its first picture at
// once, and any window's first draw pays the GL driver's warm-up, as the bare program's does),
// not a hitch while playing. After Start in the menu that frame was long before the load.
std::optional<double> firstGameFramesMax(const std::string& traceFile) {
  std::ifstream in(traceFile);
  std::optional<double> loadedAt;
  std::optional<double> shownAt;
  double worst = 0;
  int frames = 0;
  for (std::string line; std::getline(in, line);) {
    if (!shownAt && line.find(R"("ev":"shown")") != std::string::npos) shownAt = field(line, "frame");
    if (!loadedAt && line.find(R"("ev":"scene","index":1)") != std::string::npos)
      loadedAt = field(line, "frame");
    if (!loadedAt || line.find(R"("ev":"frametime")") == std::string::npos) continue;
    const auto frame = field(line, "frame");
    const auto ms = field(line, "ms");
    if (!frame || !ms || *frame < *loadedAt || (shownAt && *frame == *shownAt)) continue;
    worst = std::max(worst, *ms);
    if (++frames == 10) return worst;
  }
  return std::nullopt;
}

// The screen mode the game applies from its setting, as the bare program's arguments
// ("full W H" or "windowed W H"), from the trace's first "screen" line; empty without one.
std::vector<std::string> screenModeArgs(const std::string& traceFile) {
  std::ifstream in(traceFile);
  for (std::string line; std::getline(in, line);) {
    if (line.find(R"("ev":"screen")") == std::string::npos) continue;
    const auto w = field(line, "w");
    const auto h = field(line, "h");
    if (!w || !h) break;
    const bool full = line.find(R"("full":true)") != std::string::npos;
    return {full ? "full" : "windowed", std::to_string(static_cast<int>(*w)),
            std::to_string(static_cast<int>(*h))};
  }
  return {};
}

// The game's times and the bare program's, taken in turns (each going first every other turn,
// so both see the same machine): the ratio figure is the median of the turns' ratios, which one
// lucky or stalled run of either program does not move, and the time figure the game's best.
struct Paired {
  double best = 1e9;
  double bareBest = 1e9;
  std::vector<double> ratios;
  void add(double game, double bareTime) {
    best = std::min(best, game);
    bareBest = std::min(bareBest, bareTime);
    ratios.push_back(game / bareTime);
  }
  double medianRatio() const {
    std::vector<double> r = ratios;
    std::sort(r.begin(), r.end());
    const std::size_t n = r.size();
    return n % 2 ? r[n / 2] : (r[n / 2 - 1] + r[n / 2]) / 2;
  }
};

}  // namespace

int main(int argc, char** argv) {
  snare_bench::rerunUnderXvfbWithoutDisplay(argc, argv);
  if (!std::getenv("DISPLAY")) return 1;
  const std::string snare = std::string(SNARE_BINARY_DIR) + "/snare";
  const std::string bare = std::string(SNARE_BINARY_DIR) + "/bench/bare_sdl";
  const std::string font = std::string(SNARE_FONT_DIR) + "/DejaVuSans.ttf";
  const std::string dir = SNARE_BINARY_DIR;
  const std::string settings = dir + "/bench-startup-settings.json";
  const std::string trace = dir + "/bench-startup.trace";
  const std::string startScript = dir + "/bench-startup-start.input";
  const std::string route = std::string(SNARE_SOURCE_DIR) + "/tests/runs/stages1-3.input";
  const auto failed = [](const char* what, const RunResult& r) {
    std::fprintf(stderr, "%s failed (exit code %d)\n", what, r.exitCode);
    return 1;
  };

  // Several runs, the game's and the bare program's taking turns (see Paired): the figures are
  // what the program needs, not what the machine's other work took from it.
  std::remove(settings.c_str());
  // What the game's window does after its first frame with this setting, for the bare program
  // to do the same.
  std::remove(trace.c_str());
  const RunResult probe = run({snare, "--frames", "1", "--settings", settings, "--trace", trace});
  if (probe.exitCode != 0) return failed("the windowed run", probe);
  const std::vector<std::string> mode = screenModeArgs(trace);
  std::vector<std::string> bareWindow = {bare, "window", font};
  bareWindow.insert(bareWindow.end(), mode.begin(), mode.end());
  Paired firstFrame, wholeRun, headlessRun;
  // Fifteen turns: a first frame takes a tenth of a second, and a stall of the machine's other
  // work can take a fifth of that from either program.
  for (int i = 0; i < 15; ++i) {
    RunResult r, b;
    for (const bool gameTurn : {i % 2 == 0, i % 2 != 0}) {
      if (gameTurn) {
        r = run({snare, "--frames", "1", "--settings", settings, "--trace", "-"}, R"("ev":"shown")");
        if (r.exitCode != 0 || !r.markSeconds) {
          std::fprintf(stderr, "windowed run failed (exit code %d%s)\n", r.exitCode,
                       r.markSeconds ? "" : ", no frame was shown");
          return 1;
        }
      } else {
        b = run(bareWindow, R"("ev":"shown")");
        if (b.exitCode != 0 || !b.markSeconds) return failed("the bare SDL window", b);
      }
    }
    firstFrame.add(*r.markSeconds, *b.markSeconds);
    wholeRun.add(r.seconds, b.seconds);
  }
  // A zero-frame run lasts a few milliseconds, where one stall of the machine is as long as the
  // whole run: many more turns.
  for (int i = 0; i < 31; ++i) {
    RunResult h, bh;
    for (const bool gameTurn : {i % 2 == 0, i % 2 != 0}) {
      if (gameTurn) {
        h = run({snare, "--headless", "--scene", "1", "--frames", "0"});
        if (h.exitCode != 0) return failed("the zero-frame headless run", h);
      } else {
        bh = run({bare, "headless"});
        if (bh.exitCode != 0) return failed("the bare SDL headless run", bh);
      }
    }
    headlessRun.add(h.seconds, bh.seconds);
  }

  // The first frames of the game: Start clicked on the menu's fifth frame, and a run that
  // starts in the game (its frames after the first picture); paced frames of 0.02 s, as a
  // recorded run plays.
  {
    std::ofstream script(startScript);
    script << "5 ui StartButton\n";
  }
  double afterStart = 1e9, startedInGame = 1e9;
  for (int i = 0; i < 3; ++i) {
    std::remove(trace.c_str());
    const RunResult r = run({snare, "--frames", "25", "--dt", "0.02", "--settings", settings, "--input",
                             startScript, "--trace", trace});
    const auto worst = firstGameFramesMax(trace);
    if (r.exitCode != 0 || !worst) return failed("the run from the menu into the game", r);
    afterStart = std::min(afterStart, *worst);
    std::remove(trace.c_str());
    const RunResult g = run(
        {snare, "--scene", "1", "--frames", "15", "--dt", "0.02", "--settings", settings, "--trace", trace});
    const auto worstInGame = firstGameFramesMax(trace);
    if (g.exitCode != 0 || !worstInGame) return failed("the run started in the game", g);
    startedInGame = std::min(startedInGame, *worstInGame);
  }

  // Peak memory where the game is played: the recorded route through stages 1 to 3, in a window.
  std::vector<std::string> routeRun = {snare};
  for (const auto& a : replayArgs(route)) routeRun.push_back(a);
  if (routeRun.size() == 1) {
    std::fprintf(stderr, "%s: no '# snare: ' line to replay it by\n", route.c_str());
    return 1;
  }
  for (const char* a : {"--input", route.c_str(), "--settings", settings.c_str()}) routeRun.emplace_back(a);
  const RunResult headless = run({snare, "--headless", "--scene", "1", "--frames", "1500"});
  const RunResult windowed = run(routeRun);
  if (headless.exitCode != 0 || windowed.exitCode != 0) {
    std::fprintf(stderr, "a run failed (headless %d, windowed %d)\n", headless.exitCode, windowed.exitCode);
    return 1;
  }
  std::remove(settings.c_str());
  std::remove(trace.c_str());
  std::remove(startScript.c_str());
  snare_bench::addFigure("app_first_menu_frame", firstFrame.best * 1000.0, "ms", 300);
  snare_bench::addFigure("app_first_menu_frame_vs_bare", firstFrame.medianRatio(), "x", 1.2);
  // The start-up's budget again for what follows the first frame: the default full-screen mode
  // and the exit, each of which may wait a tenth of a second for a window manager.
  snare_bench::addFigure("app_one_frame_run", wholeRun.best * 1000.0, "ms", 600);
  snare_bench::addFigure("app_one_frame_run_vs_bare", wholeRun.medianRatio(), "x", 1.5);
  snare_bench::addFigure("app_zero_frame_headless_vs_bare", headlessRun.medianRatio(), "x", 1.5);
  snare_bench::addFigure("window_first_game_frames_max", afterStart, "ms", 16.7);
  snare_bench::addFigure("window_first_game_frames_max_started_in_game", startedInGame, "ms", 16.7);
  snare_bench::addFigure("app_peak_memory_headless", headless.peakMegabytes, "MB", 64);
  snare_bench::addFigure("app_peak_memory_windowed", windowed.peakMegabytes, "MB", 150);
  for (const auto& line : snare_bench::extraLines()) std::printf("%s\n", line.c_str());
  // Raw times, for reading a ratio.
  std::string modeText = "no screen mode traced";
  if (!mode.empty()) modeText = mode[0] + " " + mode[1] + "x" + mode[2];
  std::fprintf(stderr,
               "best of each: first menu frame %.1f ms (bare %.1f), one-frame run %.1f ms (bare %.1f; "
               "both %s), zero-frame headless %.1f ms (bare %.1f)\n",
               firstFrame.best * 1e3, firstFrame.bareBest * 1e3, wholeRun.best * 1e3, wholeRun.bareBest * 1e3,
               modeText.c_str(), headlessRun.best * 1e3, headlessRun.bareBest * 1e3);
  return 0;
}
