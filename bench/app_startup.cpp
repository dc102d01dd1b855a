// Start-up time and peak memory of the whole program, measured from outside: the program is
// started as a player or a tool would start it.
//   - first menu frame: from the start of a windowed run to its first presented frame (the
//     trace's "shown" line; the run draws one frame of the menu)
//   - one-frame run: the same run's whole wall time, to its exit, so a slow exit shows
//   - peak memory headless: 30 s of the game scene headless
//   - peak memory windowed: 5 s of the menu in a window
// Windowed runs need a display; without one the program re-runs itself under xvfb-run.

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "BenchReport.h"

namespace {

using Clock = std::chrono::steady_clock;

struct RunResult {
  double seconds = 0;                  // start to exit
  std::optional<double> markSeconds;   // start to the first output line holding the mark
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

}  // namespace

int main(int argc, char** argv) {
  snare_bench::rerunUnderXvfbWithoutDisplay(argc, argv);
  if (!std::getenv("DISPLAY")) return 1;
  const std::string snare = std::string(SNARE_BINARY_DIR) + "/snare";
  const std::string settings = std::string(SNARE_BINARY_DIR) + "/bench-startup-settings.json";

  // The best of a few runs: the figure is what the program needs, not what the machine's
  // other work took from it.
  std::remove(settings.c_str());
  double firstFrame = 1e9;
  double wholeRun = 1e9;
  for (int i = 0; i < 5; ++i) {
    const RunResult r = run({snare, "--frames", "1", "--settings", settings, "--trace", "-"}, R"("ev":"shown")");
    if (r.exitCode != 0 || !r.markSeconds) {
      std::fprintf(stderr, "windowed run failed (exit code %d%s)\n", r.exitCode,
                   r.markSeconds ? "" : ", no frame was shown");
      return 1;
    }
    firstFrame = std::min(firstFrame, *r.markSeconds);
    wholeRun = std::min(wholeRun, r.seconds);
  }
  const RunResult headless = run({snare, "--headless", "--scene", "1", "--frames", "1500"});
  const RunResult windowed = run({snare, "--frames", "300", "--dt", "0.02", "--settings", settings});
  if (headless.exitCode != 0 || windowed.exitCode != 0) {
    std::fprintf(stderr, "a run failed (headless %d, windowed %d)\n", headless.exitCode, windowed.exitCode);
    return 1;
  }
  std::remove(settings.c_str());
  snare_bench::addFigure("app_first_menu_frame", firstFrame * 1000.0, "ms", 300);
  // The start-up's budget again for what follows the first frame: the default full-screen mode
  // and the exit, each of which may wait a tenth of a second for a window manager.
  snare_bench::addFigure("app_one_frame_run", wholeRun * 1000.0, "ms", 600);
  snare_bench::addFigure("app_peak_memory_headless", headless.peakMegabytes, "MB", 64);
  snare_bench::addFigure("app_peak_memory_windowed", windowed.peakMegabytes, "MB", 150);
  for (const auto& line : snare_bench::extraLines()) std::printf("%s\n", line.c_str());
  return 0;
}
