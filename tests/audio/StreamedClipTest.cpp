// Ogg Vorbis clips stay encoded: the header gives the length, a looping play is decoded as it
// sounds and is heard as the whole decode would be; stop and the master volume act on it at once.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "tests/audio/AudioTestSupport.h"

using namespace engine;
using snare_test::ScopedEnv;

namespace {

const std::string kMusic = std::string(SNARE_SOURCE_DIR) + "/assets/sounds/MenuMusic.ogg";

std::vector<std::int16_t> samplesOf(const std::string& bytes) {
  std::vector<std::int16_t> s(bytes.size() / 2);
  std::memcpy(s.data(), bytes.data(), s.size() * 2);
  return s;
}

int loudest(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
  int m = 0;
  for (std::size_t i = from; i < std::min(to, s.size()); ++i)
    m = std::max(m, std::abs(static_cast<int>(s[i])));
  return m;
}

}  // namespace

TEST(StreamedClipTest, TheLengthComesFromTheHeaderAndMatchesTheWholeDecode) {
  Engine e;
  e.log().setQuiet(true);
  auto& sys = e.addSystem(std::make_unique<AudioSystem>(e, AudioOutput::Silent));
  const AudioClipPtr music = sys.clip("MenuMusic");
  ASSERT_NE(music, nullptr);
  // A silent system opens no mixer; the whole decode needs one (SDL's dummy output in tests).
  Engine withSound;
  withSound.log().setQuiet(true);
  auto& heard = withSound.addSystem(std::make_unique<AudioSystem>(withSound, AudioOutput::Device));
  ASSERT_TRUE(heard.audible());
  EXPECT_EQ(heard.clip("MenuMusic")->length(), music->length());
  const auto bytes = snare_test::readFile(kMusic);
  ASSERT_TRUE(bytes.has_value());
  Mix_Chunk* whole = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
  ASSERT_NE(whole, nullptr) << Mix_GetError();
  EXPECT_NEAR(music->length(), static_cast<double>(whole->alen) / (AudioSystem::kRate * 4), 1e-4);
  EXPECT_GT(music->length(), 20.0);
  Mix_FreeChunk(whole);
}

TEST(StreamedClipTest, ADamagedOggWarnsOnceAndStaysSilent) {
  snare_test::MemoryAssets assets;
  assets.add("sounds/Broken.ogg", std::string("OggS") + std::string(600, '\x11'));
  Engine e;
  e.log().setQuiet(true);
  auto& sys = e.addSystem(std::make_unique<AudioSystem>(e, AudioOutput::Silent));
  const auto before = e.log().warnings().size();
  EXPECT_EQ(sys.clip("Broken"), nullptr);
  EXPECT_EQ(sys.clip("Broken"), nullptr);
  EXPECT_EQ(e.log().warnings().size(), before + 1);
}

TEST(StreamedClipTest, ALoopingSourceIsHeardAsTheWholeDecodeAndStopsAtOnce) {
  const auto file =
      std::filesystem::temp_directory_path() / ("snare_streamed_" + std::to_string(getpid()) + ".raw");
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv output("SDL_DISKAUDIOFILE", file.string());
  std::size_t stoppedAt = 0;
  {
    Engine e;
    e.log().setQuiet(true);
    auto& sys = e.addSystem(std::make_unique<AudioSystem>(e, AudioOutput::Device));
    if (!sys.audible()) GTEST_SKIP() << "SDL's disk audio output is not available";
    Object& o = e.scene().createObject("Music");
    auto& src = o.addComponent<AudioSource>();
    src.clip.name = "MenuMusic";
    src.loop = true;
    e.scene().finishBuild();
    EXPECT_TRUE(src.isPlaying());
    EXPECT_EQ(sys.playingVoices(), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    src.stop();
    EXPECT_EQ(sys.playingVoices(), 0);
    stoppedAt = std::filesystem::file_size(file) / 2;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  const auto bytes = snare_test::readFile(file.string());
  std::filesystem::remove(file);
  ASSERT_TRUE(bytes.has_value());
  const auto heard = samplesOf(*bytes);

  const auto encoded = snare_test::readFile(kMusic);
  ASSERT_TRUE(encoded.has_value());
  Mix_Chunk* whole =
      Mix_LoadWAV_RW(SDL_RWFromConstMem(encoded->data(), static_cast<int>(encoded->size())), 1);
  // The disk output is open again only inside an AudioSystem; decode with the format it used.
  if (!whole) {
    // The mixer starts SDL's audio itself and its close leaves it running: stop it as well, or
    // later tests would find it on this test's disk output.
    const bool wasRunning = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    ASSERT_EQ(Mix_OpenAudio(AudioSystem::kRate, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    whole = Mix_LoadWAV_RW(SDL_RWFromConstMem(encoded->data(), static_cast<int>(encoded->size())), 1);
    Mix_CloseAudio();
    if (!wasRunning) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  ASSERT_NE(whole, nullptr) << Mix_GetError();
  std::vector<std::int16_t> expected(whole->alen / 2);
  std::memcpy(expected.data(), whole->abuf, expected.size() * 2);
  Mix_FreeChunk(whole);

  // The recording starts with the voice (the effect is on before the channel starts) or after a
  // few buffers of silence; find the first sound and compare from there.
  std::size_t first = 0;
  while (first < heard.size() && heard[first] == 0) ++first;
  std::size_t lead = 0;
  while (lead < expected.size() && expected[lead] == 0) ++lead;
  ASSERT_LT(first, heard.size());
  ASSERT_GE(first, lead);
  const std::size_t start = first - lead;
  const std::size_t span =
      std::min<std::size_t>(AudioSystem::kRate * 2 / 5, stoppedAt - start);  // 0.2 s of stereo
  ASSERT_GT(span, 8192u);
  int worst = 0;
  for (std::size_t i = 0; i < span; ++i)
    worst = std::max(worst, std::abs(static_cast<int>(heard[start + i]) - static_cast<int>(expected[i])));
  EXPECT_LE(worst, 1);
  EXPECT_GT(loudest(heard, start, start + span), 1000);
  // Stopped at once: silence from a buffer or two after the stop to the end.
  EXPECT_EQ(loudest(heard, stoppedAt + 4096 * 2, heard.size()), 0);
}
