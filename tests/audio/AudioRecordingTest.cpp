// Listens to what really comes out: SDL's disk output records the mix to a file, and the test
// looks for each tone in it over time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "tests/audio/AudioTestSupport.h"

using namespace engine;
using snare_test::MemoryAssets;
using snare_test::ScopedEnv;

namespace {

constexpr int kRate = AudioSystem::kRate;
constexpr int kWindow = kRate / 100;  // 10 ms

// Amplitude of a frequency per window of the recording.
std::vector<double> toneOverTime(const std::vector<std::int16_t>& stereo, double hz) {
  return snare_test::toneOverTime(stereo, hz, kRate, kWindow);
}

struct ToneSpan {
  int first = -1;  // window index
  int length = 0;  // windows
};
// The longest stretch of windows where the tone is louder than `threshold`.
ToneSpan longestSpan(const std::vector<double>& amp, double threshold) {
  ToneSpan best, cur;
  for (int i = 0; i < static_cast<int>(amp.size()); ++i) {
    if (amp[i] > threshold) {
      if (cur.length == 0) cur.first = i;
      ++cur.length;
      if (cur.length > best.length) best = cur;
    } else {
      cur = {};
    }
  }
  return best;
}

TEST(AudioRecordingTest, TwoOverlappingOneShotsAreBothHeardInFullAtTheMasterVolume) {
  const auto file =
      std::filesystem::temp_directory_path() / ("snare_oneshots_" + std::to_string(getpid()) + ".raw");
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv output("SDL_DISKAUDIOFILE", file.string());
  MemoryAssets assets;
  assets.add("sounds/Low.wav", snare_test::makeWav(0.4, 440, 6000));
  assets.add("sounds/High.wav", snare_test::makeWav(0.4, 1000, 6000));
  {
    Engine e;
    e.log().setQuiet(true);
    auto& sys = e.addSystem(std::make_unique<AudioSystem>(e, AudioOutput::Device));
    // Set while the device is still opening, as the stored setting is at start.
    sys.setMasterVolume(0.5f);
    if (!sys.audible()) GTEST_SKIP() << "SDL's disk audio output is not available";
    Object& o = e.scene().createObject("Speaker");
    auto& src = o.addComponent<AudioSource>();
    e.scene().finishBuild();
    src.playOneShot(sys.clip("Low"));
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    src.playOneShot(sys.clip("High"));  // starts while the first is still sounding
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
  }  // closing the output finishes the file

  const auto bytes = snare_test::readFile(file.string());
  std::filesystem::remove(file);
  ASSERT_TRUE(bytes.has_value());
  std::vector<std::int16_t> samples(bytes->size() / 2);
  std::memcpy(samples.data(), bytes->data(), samples.size() * 2);

  const auto low = toneOverTime(samples, 440);
  const auto high = toneOverTime(samples, 1000);
  const ToneSpan lowSpan = longestSpan(low, 1000);
  const ToneSpan highSpan = longestSpan(high, 1000);
  // Each is heard for its whole 0.4 s (40 windows, one lost to window edges), so neither was cut.
  EXPECT_GE(lowSpan.length, 39);
  EXPECT_GE(highSpan.length, 39);
  // They overlap: the second starts while the first still sounds.
  EXPECT_GT(highSpan.first, lowSpan.first);
  EXPECT_LT(highSpan.first, lowSpan.first + lowSpan.length - 5);
  // Master volume 0.5 halves the 6000 amplitude of the clip.
  EXPECT_NEAR(low[lowSpan.first + 3], 3000, 300);
  EXPECT_NEAR(high[highSpan.first + highSpan.length - 3], 3000, 300);
}

}  // namespace
