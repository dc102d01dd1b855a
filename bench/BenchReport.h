#pragma once
// Shared main for the benchmark programs: runs the Google Benchmark cases, then prints one line
// per figure, "NAME: VALUE UNIT (target VALUE UNIT)", which tools/bench collects.
//
//   SNARE_BENCH_MAIN({{"BM_TweenUpdate10k", "ms", 1.0}, ...})

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace snare_bench {

struct Target {
  std::string benchmark;  // Google Benchmark name (without arguments)
  std::string unit;       // "ms", "us" or "ns"
  double value;           // the target, in `unit`
};

/// Extra figures a program measures itself (ratios, memory), printed with the others.
inline std::vector<std::string>& extraLines() {
  static std::vector<std::string> lines;
  return lines;
}
inline void addFigure(const std::string& name, double value, const std::string& unit, double target) {
  char buf[256];
  std::snprintf(buf, sizeof buf, "%s: %.4g %s (target %.4g %s)", name.c_str(), value, unit.c_str(), target,
                unit.c_str());
  extraLines().emplace_back(buf);
}

/// Drawing needs a display: without one, runs this program again under a virtual one (xvfb-run)
/// and never returns; with one, returns at once. Returns only on failure to start xvfb-run,
/// after saying why, so the caller can exit with an error.
inline void rerunUnderXvfbWithoutDisplay(int argc, char** argv) {
  const char* display = std::getenv("DISPLAY");
  if ((display && *display) || std::getenv("SNARE_BENCH_XVFB")) return;
  setenv("SNARE_BENCH_XVFB", "1", 1);
  std::vector<char*> args = {const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), const_cast<char*>("-s"),
                             const_cast<char*>("-screen 0 1920x1080x24")};
  for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  execvp("xvfb-run", args.data());
  std::fprintf(stderr, "no display and no xvfb-run: %s\n", std::strerror(errno));
}

class FigureReporter : public benchmark::ConsoleReporter {
 public:
  explicit FigureReporter(std::vector<Target> targets) : targets_(std::move(targets)) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      const std::string name = run.benchmark_name();
      for (const auto& t : targets_) {
        if (name.rfind(t.benchmark, 0) != 0) continue;
        // A case that stopped with an error measured nothing: no figure, and the program fails.
        if (run.error_occurred) {
          lines_.push_back(name + ": FAILED (" + run.error_message + ")");
          failed_ = true;
          continue;
        }
        const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        const double scale = t.unit == "ms" ? 1e3 : (t.unit == "us" ? 1e6 : 1e9);
        char buf[256];
        std::snprintf(buf, sizeof buf, "%s: %.4g %s (target %.4g %s)", name.c_str(), seconds * scale,
                      t.unit.c_str(), t.value, t.unit.c_str());
        lines_.emplace_back(buf);
      }
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& l : lines_) std::printf("%s\n", l.c_str());
    for (const auto& l : extraLines()) std::printf("%s\n", l.c_str());
    std::fflush(stdout);
  }
  bool failed() const { return failed_; }

 private:
  std::vector<Target> targets_;
  std::vector<std::string> lines_;
  bool failed_ = false;
};

}  // namespace snare_bench

#define SNARE_BENCH_MAIN(...)                          \
  int main(int argc, char** argv) {                    \
    benchmark::Initialize(&argc, argv);                \
    snare_bench::FigureReporter reporter(__VA_ARGS__); \
    benchmark::RunSpecifiedBenchmarks(&reporter);      \
    benchmark::Shutdown();                             \
    return reporter.failed() ? 1 : 0;                  \
  }
