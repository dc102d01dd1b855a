// Memory and decoding cost of sound and video in a headless run: every shipped clip loaded and
// the whole final-battle video played through its component, as the headless game does.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "bench/BenchReport.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoPlayer.h"

namespace {

const char* const kClips[] = {
    "Bullet",          "Jump",          "DoubleJump",  "Death",       "AppleMove",
    "AppleBigMove",    "Block",         "物品消失",    "Tibbo-Pop",   "Tibbo-Hello",
    "Tibbo-Entrance",  "Tibbo-Cleared", "Luvo-Locked", "Luvo-Clank",  "Zeltra-Verdict",
    "Zeltra-Cornered", "Zeltra-Unveil", "Mossa-Hello", "Mossa-Treat", "Averin-Bow",
    "Averin-Flurry",   "Averin-Dance",  "StageMusic",  "MenuMusic",   "FirstStagesMusic"};

// Peak resident memory of this process so far, in MB (Linux and Android keep it in /proc).
double peakRssMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return -1;
}

// The headless game's share: clips decoded on the silent output, the video decoded picture by
// picture at 60 frames a second of game time until it ends.
void BM_HeadlessClipsAndWholeVideo(benchmark::State& state) {
  for (auto _ : state) {
    engine::Engine e;
    e.log().setQuiet(true);
    auto& audio = e.addSystem(std::make_unique<engine::AudioSystem>(e, engine::AudioOutput::Silent));
    int loaded = 0;
    for (const char* key : kClips) loaded += audio.clip(key) != nullptr;
    engine::Object& o = e.scene().createObject("Screen");
    auto& vp = o.addComponent<engine::VideoPlayer>();
    vp.video.name = "final_battle";
    e.scene().finishBuild();
    double worstMs = 0;
    int frames = 0;
    // A frame's share: the players' query (where the decoding happens) and the engine's step.
    for (bool playing = true; playing && frames < 60 * 120; ++frames) {
      const auto t0 = std::chrono::steady_clock::now();
      playing = vp.isPlaying();
      e.step(1.0 / 60);
      const auto t1 = std::chrono::steady_clock::now();
      worstMs = std::max(worstMs, std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    state.counters["clips"] = loaded;
    state.counters["video_s"] = frames / 60.0;
    snare_bench::addFigure("audio_video_headless_peak_rss", peakRssMb(), "MB", 64);
    snare_bench::addFigure("video_headless_worst_frame", worstMs, "ms", 4);
  }
}
BENCHMARK(BM_HeadlessClipsAndWholeVideo)->Iterations(1)->Unit(benchmark::kMillisecond);

// One game frame of video decoding at 60 frames a second (a new picture every fourth frame).
void BM_VideoAdvanceOneGameFrame(benchmark::State& state) {
  const auto file = engine::Assets::read("video/final_battle.webm");
  if (!file) {
    state.SkipWithError("assets/video/final_battle.webm is missing");
    return;
  }
  const auto bytes = std::make_shared<const std::string>(*file);
  auto open = [&] {
    auto d = std::make_unique<engine::VideoDecoder>();
    std::string why;
    d->open(bytes, &why);
    return d;
  };
  auto decoder = open();
  double t = 0;
  for (auto _ : state) {
    decoder->advanceTo(t);
    t += 1.0 / 60;
    if (decoder->finished()) {
      state.PauseTiming();
      decoder = open();
      t = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_VideoAdvanceOneGameFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

SNARE_BENCH_MAIN({{"BM_VideoAdvanceOneGameFrame", "ms", 1.0}})
