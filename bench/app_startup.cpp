// Start-up time and peak memory of the whole program, measured from outside: the program is
// started as a player or a tool would start it, and its wall time and peak resident memory
// are read when it ends.
//   - first menu frame: a windowed run of one frame (start, menu scene built, one frame drawn)
//   - peak memory headless: 30 s of the game scene headless
//   - peak memory windowed: 5 s of the menu in a window
// Windowed runs need a display; without one the program re-runs itself under xvfb-run.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BenchReport.h"

namespace {

struct RunResult {
  double seconds = 0;
  double peakMegabytes = 0;
  int exitCode = -1;
};

RunResult run(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    // The program's own output is not the benchmark's.
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  RunResult r;
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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
  RunResult first{1e9, 0, 0};
  for (int i = 0; i < 5; ++i) {
    const RunResult r = run({snare, "--frames", "1", "--settings", settings});
    if (r.exitCode != 0) {
      std::fprintf(stderr, "windowed run failed with exit code %d\n", r.exitCode);
      return 1;
    }
    if (r.seconds < first.seconds) first = r;
  }
  const RunResult headless = run({snare, "--headless", "--scene", "1", "--frames", "1500"});
  const RunResult windowed = run({snare, "--frames", "300", "--dt", "0.02", "--settings", settings});
  if (headless.exitCode != 0 || windowed.exitCode != 0) {
    std::fprintf(stderr, "a run failed (headless %d, windowed %d)\n", headless.exitCode, windowed.exitCode);
    return 1;
  }
  std::remove(settings.c_str());
  snare_bench::addFigure("app_first_menu_frame", first.seconds * 1000.0, "ms", 300);
  snare_bench::addFigure("app_peak_memory_headless", headless.peakMegabytes, "MB", 64);
  snare_bench::addFigure("app_peak_memory_windowed", windowed.peakMegabytes, "MB", 150);
  for (const auto& line : snare_bench::extraLines()) std::printf("%s\n", line.c_str());
  return 0;
}
