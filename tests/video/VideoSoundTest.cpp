// The video's sound goes through the mixer and the master volume: recorded with SDL's disk
// output while the game runs at the wall clock's pace.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/video/VideoPlayer.h"
#include "tests/audio/AudioTestSupport.h"

using namespace engine;
using snare_test::ScopedEnv;

namespace {

constexpr int kRate = AudioSystem::kRate;
constexpr int kWindow = kRate / 20;  // 50 ms

// Amplitude of a frequency per window of the recording.
std::vector<double> toneOverTime(const std::vector<std::int16_t>& stereo, double hz) {
  return snare_test::toneOverTime(stereo, hz, kRate, kWindow);
}

TEST(VideoSoundTest, TheSoundTrackIsHeardAtTheMasterVolumeForAsLongAsTheVideoPlays) {
  const auto file =
      std::filesystem::temp_directory_path() / ("snare_video_sound_" + std::to_string(getpid()) + ".raw");
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv output("SDL_DISKAUDIOFILE", file.string());
  snare_test::MemoryAssets assets;
  auto bytes = snare_test::readFile(std::string(SNARE_SOURCE_DIR) + "/tests/fixtures/video/tone_2s.webm");
  ASSERT_TRUE(bytes.has_value());
  assets.add("video/tone.webm", *bytes);
  {
    Engine e;
    e.log().setQuiet(true);
    auto& audio = e.addSystem(std::make_unique<AudioSystem>(e, AudioOutput::Device));
    if (!audio.audible()) GTEST_SKIP() << "SDL's disk audio output is not available";
    audio.setMasterVolume(0.5f);
    Object& o = e.scene().createObject("Screen");
    auto& vp = o.addComponent<VideoPlayer>();
    vp.video.name = "tone";
    e.scene().finishBuild();
    const auto start = std::chrono::steady_clock::now();
    int frames = 0;
    while (vp.isPlaying() && frames < 400) {
      e.step(1.0 / 60);
      ++frames;
      std::this_thread::sleep_until(start + std::chrono::microseconds(frames * 1000000 / 60));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // let the output drain
  }
  const auto raw = snare_test::readFile(file.string());
  std::filesystem::remove(file);
  ASSERT_TRUE(raw.has_value());
  std::vector<std::int16_t> samples(raw->size() / 2);
  std::memcpy(samples.data(), raw->data(), samples.size() * 2);

  const auto tone = toneOverTime(samples, 440);
  // The track's tone is 0.256 of full scale (about 8400); at master volume 0.5 about 4200.
  int loud = 0;
  double sum = 0;
  for (double a : tone)
    if (a > 2000) {
      ++loud;
      sum += a;
    }
  EXPECT_GE(loud * 0.05, 1.8);  // heard for nearly the whole 2 s
  EXPECT_LE(loud * 0.05, 2.2);
  EXPECT_NEAR(sum / std::max(loud, 1), 4200, 420);
}

}  // namespace
