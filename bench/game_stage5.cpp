// The busiest frames of stage 5, headless on the real game scene: a volley of twelve snowflakes
// made while the barrage's lines are in flight. The Kid follows the recorded run
// tests/runs/stage5.input through the stage, standing still under the taunts while the dance
// goes on.
//
// Every frame from just before the dance's first volley to just after its last one is timed on
// its own, over several plays, each keeping its best time (bench/BusiestFrames.h). The figures
// are the median and the worst of those frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "bench/BusiestFrames.h"
#include "bench/RecordedRun.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace {

constexpr double kDt = 0.02;
// Frames of the dance's timeline, from the frame the Kid enters its zone (at 50 frames a second):
// the first volley at 7 s, the last at 25 s.
constexpr int kFirstVolley = 350;
constexpr int kLastVolley = 1250;
// The timed stretch: from a little before the first volley to a little after the last.
constexpr int kStretchFrom = kFirstVolley - 12;
constexpr int kStretchTo = kLastVolley + 8;
constexpr int kStretch = kStretchTo - kStretchFrom + 1;
// Plays of the run; each frame keeps its best time over them.
constexpr int kPasses = 5;
// A volley's snowflakes are all made in one frame.
constexpr int kVolley = 12;
constexpr double kTargetMs = 0.5;

// What one frame of the stretch held, after it ran.
struct FrameCounts {
  int flakes = 0;     // objects named "Snowflake"
  int newFlakes = 0;  // of those, the ones made in this frame
  int lines = 0;      // objects named "TauntLine"
  bool operator==(const FrameCounts&) const = default;
};

// A flake is new when it was not among the frame before's (a volley is made in the frame older
// ones expire, so the count alone does not show it): `flakes` carries them from frame to frame.
FrameCounts countHazards(engine::Engine& e, std::vector<engine::ObjectRef>& flakes) {
  FrameCounts c;
  std::vector<engine::ObjectRef> now;
  for (const auto& o : e.scene().objects()) {
    if (o->name() == "TauntLine") ++c.lines;
    if (o->name() != "Snowflake") continue;
    ++c.flakes;
    now.push_back(o->ref());
    if (std::find(flakes.begin(), flakes.end(), now.back()) == flakes.end()) ++c.newFlakes;
  }
  flakes = std::move(now);
  return c;
}

// Frames that made a whole volley, or only those that made one while lines flew.
int volleysIn(const std::vector<FrameCounts>& counts, bool whileLinesFly) {
  int volleys = 0;
  for (const FrameCounts& c : counts) {
    if (c.newFlakes >= kVolley && (!whileLinesFly || c.lines > 0)) ++volleys;
  }
  return volleys;
}

// The most snowflakes and lines any frame held.
FrameCounts most(const std::vector<FrameCounts>& counts) {
  FrameCounts m;
  for (const FrameCounts& c : counts) {
    m.flakes = std::max(m.flakes, c.flakes);
    m.lines = std::max(m.lines, c.lines);
  }
  return m;
}

// Checks the stretch holds what it is meant to time: volleys made while lines fly.
std::string checkBusy(const std::vector<FrameCounts>& counts) {
  const FrameCounts m = most(counts);
  if (m.flakes == 0) return "no Snowflake in the scene at the timed frames";
  if (m.lines == 0) return "no TauntLine in the scene at the timed frames";
  if (volleysIn(counts, true) == 0) return "no volley of snowflakes was made while lines flew";
  return "";
}

// Made on first use, not while the program's statics are set up: it reads the run's file.
snare_bench::BusiestFrames<FrameCounts>& busiest() {
  static std::vector<engine::ObjectRef> lastFlakes;  // the snowflakes of the frame before
  static snare_bench::BusiestFrames<FrameCounts> frames(
      snare_bench::RecordedRun(snare_bench::RecordedRun::inTree("stage5.input")).require(1, 5, kDt),
      {"DanceZone", kStretchFrom, kStretch},
      [](engine::Engine& e, bool) { return countHazards(e, lastFlakes); }, checkBusy);
  return frames;
}

void BM_Stage5BusiestFrame(benchmark::State& state) {
  auto& frames = busiest();
  frames.run(state);
  if (!frames.failure().empty() || frames.counts().empty()) return;
  const std::vector<FrameCounts>& counts = frames.counts();
  const std::vector<double>& best = frames.best();
  const FrameCounts m = most(counts);
  state.counters["volleys"] = volleysIn(counts, false);
  state.counters["volleys_with_lines"] = volleysIn(counts, true);
  state.counters["flakes_max"] = m.flakes;
  state.counters["lines_max"] = m.lines;
  // The volley frames themselves, for comparison with the worst.
  double volleyWorst = 0;
  for (std::size_t k = 0; k < counts.size(); ++k)
    if (counts[k].newFlakes >= kVolley) volleyWorst = std::max(volleyWorst, best[k]);
  state.counters["volley_worst_us"] = volleyWorst * 1e6;
  const int from = frames.firstFrame();
  const std::size_t at = frames.worstAt();
  state.SetLabel("frames " + std::to_string(from) + "-" + std::to_string(from + kStretch - 1) +
                 ", the dance from " + std::to_string(frames.entryFrame()) + "; worst at " +
                 std::to_string(from + static_cast<int>(at)) + ": " + std::to_string(counts[at].flakes) +
                 " flakes, " + std::to_string(counts[at].lines) + " lines");
}
}  // namespace

SNARE_BUSIEST_FRAMES_MAIN(BM_Stage5BusiestFrame, kPasses, kStretch, busiest, "stage5", kTargetMs)
