#pragma once
// The busiest frames of a recorded run: a stretch of frames, counted from the frame in which the
// Kid walks into a zone that removes itself then, each frame timed on its own. The run goes
// untimed up to the stretch. It is the same every time (fixed seed, fixed frame time), so it is
// played several times and each frame keeps its best time: what is left is the frame's own
// cost, not the moments the machine was busy elsewhere. The figures are the median and the
// worst of those frames.
//
//   BusiestFrames<Counts>& frames() { static BusiestFrames<Counts> f(run, {"DanceZone", 338, 921}, count,
//   check); return f; } void BM_Busiest(benchmark::State& state) { frames().run(state); }
//   SNARE_BUSIEST_FRAMES_MAIN(BM_Busiest, 5, 921, frames, "stage5", 0.5)
//
// (`frames` best made on first use, in a function: it reads the run's file.)

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/RecordedRun.h"

namespace snare_bench {

/// Prints "PREFIX_median" and "PREFIX_worst" of per-frame times (seconds) in ms against
/// `targetMs`; `worstNote` follows the worst line (where it was, say).
inline void printFrameFigures(const std::string& prefix, const std::vector<double>& times, double targetMs,
                              const std::string& worstNote = "") {
  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  const std::size_t n = sorted.size();
  const double mid = n == 0 ? 0 : (n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2);
  std::printf("%s_median: %.4g ms (target %.4g ms)\n", prefix.c_str(), mid * 1e3, targetMs);
  std::printf("%s_worst: %.4g ms (target %.4g ms)%s\n", prefix.c_str(), n ? sorted.back() * 1e3 : 0.0,
              targetMs, worstNote.c_str());
}

/// Prints both figures of `prefix` as FAILED with the reason.
inline void printFramesFailed(const std::string& prefix, const std::string& why) {
  std::printf("%s_median: FAILED (%s)\n%s_worst: FAILED (%s)\n", prefix.c_str(), why.c_str(), prefix.c_str(),
              why.c_str());
}

template <class Counts>
class BusiestFrames {
 public:
  /// What a frame held, after it ran (compared with == between plays). Each play also calls it
  /// once just before the stretch with `start` true: a count that compares a frame with the one
  /// before, or with the stretch's start, begins afresh there.
  using Count = std::function<Counts(engine::Engine& e, bool start)>;
  /// "" when the stretch, as the first play saw it, holds what the case is meant to time, else
  /// what is missing.
  using Check = std::function<std::string(const std::vector<Counts>&)>;

  struct Stretch {
    std::string zone;  // the object that removes itself in the frame the Kid walks into it
    int from = 1;      // first timed frame, in frames after the one the Kid walked in (at least 1)
    int length = 1;    // frames timed in each play
  };

  BusiestFrames(RecordedRun run, Stretch stretch, Count count, Check check)
      : run_(std::move(run)),
        stretch_(std::move(stretch)),
        count_(std::move(count)),
        check_(std::move(check)) {}

  /// The benchmark's body. One iteration is one timed frame, so the case is registered with
  /// (plays × stretch length) iterations and manual time; the plays are set up between them,
  /// untimed. Stops the case with an error when it cannot run.
  void run(benchmark::State& state) {
    std::unique_ptr<Play> play;
    int k = stretch_.length;  // frame of the stretch the next iteration runs; length: a new play
    int entry = -1;
    // The first play of the program records the frames; later ones must see the same.
    bool firstPass = counts_.empty();
    const double dt = run_.options().dt;
    for (auto _ : state) {
      if (k == stretch_.length) {
        if (play) firstPass = false;
        if (std::string why = startPass(play, entry); !why.empty()) {
          fail(state, why);
          break;
        }
        k = 0;
      }
      engine::Engine& e = play->engine();
      const auto t0 = std::chrono::steady_clock::now();
      e.step(dt);
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      state.SetIterationTime(seconds);
      rawWorst_ = std::max(rawWorst_, seconds);

      const int frame = entry + stretch_.from + k;
      if (std::string why = afterFrame(*play, frame); !why.empty()) {
        fail(state, why);
        break;
      }
      const Counts c = count_(e, false);
      if (firstPass) {
        counts_.push_back(c);
        best_.push_back(seconds);
        if (k == 0) entry_ = entry;
      } else if (entry != entry_ || !(c == counts_[static_cast<std::size_t>(k)])) {
        // Keeping a frame's best time over plays needs the plays to be the same frames.
        fail(state, "a second play of the run differed from the first at frame " + std::to_string(frame));
        break;
      } else {
        best_[static_cast<std::size_t>(k)] = std::min(best_[static_cast<std::size_t>(k)], seconds);
      }
      ++k;
      if (k == stretch_.length && firstPass) {
        if (std::string why = check_(counts_); !why.empty()) {
          fail(state, why);
          break;
        }
      }
    }
    // The slowest frame as timed, machine noise included.
    if (failure_.empty()) state.counters["raw_worst_us"] = rawWorst_ * 1e6;
  }

  /// Why the case could not run ("" when it could).
  const std::string& failure() const { return failure_; }
  /// Per frame of the stretch, its best time over the plays, in seconds.
  const std::vector<double>& best() const { return best_; }
  /// Per frame of the stretch, what it held as the first play saw it.
  const std::vector<Counts>& counts() const { return counts_; }
  /// The slowest single frame of any play as timed, machine noise included, in seconds.
  double rawWorst() const { return rawWorst_; }
  /// The frame the Kid walked into the zone (-1 until a play got there).
  int entryFrame() const { return entry_; }
  /// The number of the stretch's first frame in the run.
  int firstFrame() const { return entry_ + stretch_.from; }
  /// Index in the stretch of the frame whose best time is the worst (0 when nothing ran).
  std::size_t worstAt() const {
    return best_.empty()
               ? 0
               : static_cast<std::size_t>(std::max_element(best_.begin(), best_.end()) - best_.begin());
  }

  /// Prints "PREFIX_busiest_frame_median" and "PREFIX_busiest_frame_worst" in ms against
  /// `targetMs`, or both as FAILED with the reason, and returns the program's exit code. Prints
  /// nothing when the case did not run (filtered out).
  int report(const std::string& prefix, double targetMs) const {
    if (!failure_.empty()) {
      printFramesFailed(prefix + "_busiest_frame", failure_);
      return 1;
    }
    if (!best_.empty()) printFrameFigures(prefix + "_busiest_frame", best_, targetMs);
    return 0;
  }

 private:
  void fail(benchmark::State& state, const std::string& why) {
    failure_ = why;
    state.SkipWithError(failure_.c_str());
  }

  // "" when the frame just run kept to the recorded run, else what went wrong.
  static std::string afterFrame(Play& play, int frame) {
    if (!kidAlive(play.engine())) return "the Kid died on the run at frame " + std::to_string(frame);
    if (std::string line = play.scriptFailure(); !line.empty())
      return "the run's input did not play: " + line;
    return "";
  }

  // A fresh play of the run, untimed up to the first frame of the stretch; "" when it got there,
  // else what went wrong. `entry` is left holding the frame the Kid walked into the zone.
  std::string startPass(std::unique_ptr<Play>& play, int& entry) {
    if (std::string why = run_.restart(play); !why.empty()) return why;
    engine::Engine& e = play->engine();
    if (!e.scene().find(stretch_.zone)) return "no object named " + stretch_.zone + " in the run's scene";
    const std::uint64_t frames = run_.frames();
    const double dt = run_.options().dt;
    entry = -1;
    for (int frame = 0;; ++frame) {
      if (entry >= 0 && frame == entry + stretch_.from) {
        count_(e, true);
        return "";
      }
      if (entry < 0 && static_cast<std::uint64_t>(frame) >= frames)
        return "the Kid never entered " + stretch_.zone + " in the run's " + std::to_string(frames) +
               " frames";
      e.step(dt);
      if (std::string why = afterFrame(*play, frame); !why.empty()) return why;
      // The zone removes itself in the frame the Kid walks in.
      if (entry < 0 && !e.scene().find(stretch_.zone)) {
        entry = frame;
        // Past its last recorded frame the run stands still: that is not the run any more.
        const int last = entry + stretch_.from + stretch_.length - 1;
        if (static_cast<std::uint64_t>(last) >= frames)
          return "the timed frames run to frame " + std::to_string(last) + ", past the run's " +
                 std::to_string(frames) + " frames";
      }
    }
  }

  RecordedRun run_;
  Stretch stretch_;
  Count count_;
  Check check_;
  std::vector<double> best_;
  std::vector<Counts> counts_;
  double rawWorst_ = 0;
  int entry_ = -1;
  std::string failure_;
};

}  // namespace snare_bench

/// Registers `bench`, a case of `plays` × `length` timed frames (one iteration a frame, with
/// the plays set up between them, untimed), and makes the program's main, which prints the
/// figures of `frames()` once every play has run.
#define SNARE_BUSIEST_FRAMES_MAIN(bench, plays, length, frames, prefix, targetMs) \
  BENCHMARK(bench)                                                                \
      ->Iterations(static_cast<benchmark::IterationCount>(plays) * (length))      \
      ->UseManualTime()                                                           \
      ->Unit(benchmark::kMicrosecond);                                            \
  int main(int argc, char** argv) {                                               \
    benchmark::Initialize(&argc, argv);                                           \
    benchmark::RunSpecifiedBenchmarks();                                          \
    benchmark::Shutdown();                                                        \
    return frames().report(prefix, targetMs);                                     \
  }
