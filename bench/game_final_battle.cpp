// The busiest frames of the final battle, headless on the real game scene, along the recorded
// run tests/runs/stage6.input: the slime rain falling all through, the aimed eyes in flight,
// the general's dives, the central eye's bomb barrages.
//
// The fight's timeline starts in the frame the Kid walks into its zone ("FightZone"); the rain
// began a moment before, at the battle's zone, and lasts as long as the video. Every frame from
// the one after the entry to the end of the fight is timed on its own, over several plays,
// each keeping its best time (bench/BusiestFrames.h). The figures are the median and the worst
// of those frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/BusiestFrames.h"
#include "bench/RecordedRun.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace {

constexpr double kDt = 0.02;
constexpr int kFramesPerSecond = 50;
// The fight's timeline, in seconds from the Kid's entry: two waves of eyes made at 0 and 7 s
// (each lasting 10 s), the dives from 15 to 28 s, the bomb barrages at 30 and 42 s. The second
// barrage throws twelve bombs 0.1 s apart and each lasts 5 s, so the last is gone by 48.2 s;
// the rain ends with the video about 45 s into the fight and its last drops melt 3 s later.
constexpr int kFightSeconds = 49;
// The timed stretch: from the frame after the entry (the first wave is made in the entry frame
// itself, which is only known once it has run; the second wave's frame is timed) to the end.
constexpr int kStretchFrom = 1;
constexpr int kStretch = kFightSeconds * kFramesPerSecond;
// Plays of the run; each frame keeps its best time over them.
constexpr int kPasses = 5;
constexpr double kTargetMs = 0.5;

// What one frame of the stretch held, after it ran.
struct FrameCounts {
  int rain = 0;              // objects named "RainSlime"
  int eyes = 0;              // objects named "GodEyeSlow" or "GodEyeFast"
  int bombs = 0;             // objects named "Bomb" or "SpikyBomb"
  bool generalDown = false;  // the general is down in a dive
  bool operator==(const FrameCounts&) const = default;
};

// The general's height when the stretch begins: at its start position, before any dive.
float generalStartY = 0;

FrameCounts countHazards(engine::Engine& e, bool stretchStart) {
  FrameCounts c;
  for (const auto& o : e.scene().objects()) {
    const std::string& name = o->name();
    if (name == "RainSlime") ++c.rain;
    if (name == "GodEyeSlow" || name == "GodEyeFast") ++c.eyes;
    if (name == "Bomb" || name == "SpikyBomb") ++c.bombs;
  }
  if (const engine::Object* general = e.scene().find("General")) {
    const float y = general->transform().position().y;
    if (stretchStart) generalStartY = y;
    // A dive takes it several units down (the scene's offsetY); a unit is plainly more than noise.
    c.generalDown = y < generalStartY - 1.0f;
  }
  return c;
}

// Dives seen: the frames in which the general went down.
int divesIn(const std::vector<FrameCounts>& counts) {
  int dives = 0;
  bool down = false;
  for (const FrameCounts& c : counts) {
    if (c.generalDown && !down) ++dives;
    down = c.generalDown;
  }
  return dives;
}

// The most rain, eyes and bombs any frame held.
FrameCounts most(const std::vector<FrameCounts>& counts) {
  FrameCounts m;
  for (const FrameCounts& c : counts) {
    m.rain = std::max(m.rain, c.rain);
    m.eyes = std::max(m.eyes, c.eyes);
    m.bombs = std::max(m.bombs, c.bombs);
  }
  return m;
}

// Checks the stretch holds what it is meant to time: rain, eyes, dives and bombs.
std::string checkBusy(const std::vector<FrameCounts>& counts) {
  const FrameCounts m = most(counts);
  if (m.rain == 0) return "no RainSlime in the scene at the timed frames";
  if (m.eyes == 0) return "no GodEyeSlow or GodEyeFast in the scene at the timed frames";
  if (m.bombs == 0) return "no Bomb or SpikyBomb in the scene at the timed frames";
  if (divesIn(counts) == 0) return "the General never dived in the timed frames";
  return "";
}

// Made on first use, not while the program's statics are set up: it reads the run's file.
snare_bench::BusiestFrames<FrameCounts>& busiest() {
  static snare_bench::BusiestFrames<FrameCounts> frames(
      snare_bench::RecordedRun(snare_bench::RecordedRun::inTree("stage6.input")).require(1, 6, kDt),
      {"FightZone", kStretchFrom, kStretch}, countHazards, checkBusy);
  return frames;
}

void BM_FinalBattleBusiestFrame(benchmark::State& state) {
  auto& frames = busiest();
  frames.run(state);
  if (!frames.failure().empty() || frames.counts().empty()) return;
  const std::vector<FrameCounts>& counts = frames.counts();
  const FrameCounts m = most(counts);
  state.counters["rain_max"] = m.rain;
  state.counters["eyes_max"] = m.eyes;
  state.counters["bombs_max"] = m.bombs;
  state.counters["dives"] = divesIn(counts);
  const int from = frames.firstFrame();
  const std::size_t at = frames.worstAt();
  const FrameCounts& w = counts[at];
  state.SetLabel("frames " + std::to_string(from) + "-" + std::to_string(from + kStretch - 1) +
                 ", the fight from " + std::to_string(frames.entryFrame()) + "; worst at " +
                 std::to_string(from + static_cast<int>(at)) + ": " + std::to_string(w.rain) + " rain, " +
                 std::to_string(w.eyes) + " eyes, " + std::to_string(w.bombs) + " bombs" +
                 (w.generalDown ? ", the general down" : ""));
}
}  // namespace

SNARE_BUSIEST_FRAMES_MAIN(BM_FinalBattleBusiestFrame, kPasses, kStretch, busiest, "final_battle", kTargetMs)
