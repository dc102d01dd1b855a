// Clips, overlapping one-shots, channel growth, the master volume and silent runs.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "tests/audio/AudioTestSupport.h"

using namespace engine;
using snare_test::MemoryAssets;
using snare_test::ScopedEnv;
using snare_test::TraceLines;

namespace {

class AudioSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_.log().setQuiet(true);
    assets_.add("sounds/Beep.wav", snare_test::makeWav(1.0, 440, 8000));
    assets_.add("sounds/Boop.wav", snare_test::makeWav(1.0, 660, 8000));
    assets_.add("sounds/Broken.wav", "RIFF\x10\0\0\0WAVEjunkjunkjunk");
  }

  AudioSystem& audio(AudioOutput out = AudioOutput::Device) {
    return engine_.addSystem(std::make_unique<AudioSystem>(engine_, out));
  }
  AudioSource& source(const std::string& name = "Speaker") {
    Object& o = engine_.scene().createObject(name);
    auto& s = o.addComponent<AudioSource>();
    engine_.scene().finishBuild();
    return s;
  }
  int warningsAbout(const std::string& word) {
    int n = 0;
    for (const auto& w : engine_.log().warnings()) n += w.find(word) != std::string::npos;
    return n;
  }

  MemoryAssets assets_;
  Engine engine_;
};

TEST_F(AudioSystemTest, OneShotsOverlapAndTheSameClipTwiceInOneFrameIsHeardTwice) {
  AudioSystem& sys = audio();
  ASSERT_TRUE(sys.audible());
  TraceLines trace(engine_, {"sound"});
  AudioSource& src = source();
  const AudioClipPtr beep = sys.clip("Beep");
  const AudioClipPtr boop = sys.clip("Boop");
  ASSERT_TRUE(beep && boop);

  src.playOneShot(beep);
  src.playOneShot(boop);
  EXPECT_EQ(sys.playingVoices(), 2);
  src.playOneShot(beep);  // same key again in the same frame: a voice of its own
  EXPECT_EQ(sys.playingVoices(), 3);
  EXPECT_EQ(trace.bodies(),
            (std::vector<std::string>{R"("ev":"sound","key":"Beep"})", R"("ev":"sound","key":"Boop"})",
                                      R"("ev":"sound","key":"Beep"})"}));
}

TEST_F(AudioSystemTest, ChannelsGrowSoNoOneShotIsEverCut) {
  AudioSystem& sys = audio();
  AudioSource& src = source();
  const AudioClipPtr beep = sys.clip("Beep");
  const int many = AudioSystem::kInitialChannels * 2 + 5;
  for (int i = 0; i < many; ++i) src.playOneShot(beep);
  EXPECT_EQ(sys.playingVoices(), many);
  EXPECT_GE(sys.channelCount(), many);
}

TEST_F(AudioSystemTest, ClipsLoadOnceByNameAndAMissingOrDamagedOneWarnsOnceAndStaysSilent) {
  AudioSystem& sys = audio();
  EXPECT_EQ(sys.clip("Beep"), sys.clip("Beep"));  // loaded once, shared
  EXPECT_NEAR(sys.clip("Beep")->length(), 1.0, 1e-3);

  for (const char* name : {"Missing", "Broken"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(sys.clip(name), nullptr);
    EXPECT_EQ(sys.clip(name), nullptr);
    EXPECT_EQ(warningsAbout(name), 1);
  }
  // A source on the missing clip plays nothing; the others still sound.
  AudioSource& src = source();
  src.clip.name = "Missing";
  src.play();
  src.playOneShot(sys.clip("Missing"));
  EXPECT_EQ(sys.playingVoices(), 0);
  src.playOneShot(sys.clip("Boop"));
  EXPECT_EQ(sys.playingVoices(), 1);
}

TEST_F(AudioSystemTest, MasterVolumeClampsScalesTheMixerAndIsTracedOnChange) {
  AudioSystem& sys = audio();
  TraceLines trace(engine_, {"volume"});
  struct Case {
    float set;
    float expect;
    bool traced;
  };
  const Case cases[] = {
      {0.5f, 0.5f, true},
      {0.5f, 0.5f, false},  // unchanged: no event
      {1.7f, 1.0f, true},
      {-2.0f, 0.0f, true},
      {std::numeric_limits<float>::quiet_NaN(), 0.0f, false},
      {std::numeric_limits<float>::infinity(), 0.0f, false},
      {0.25f, 0.25f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    trace.clear();
    sys.setMasterVolume(c.set);
    EXPECT_EQ(sys.masterVolume(), c.expect);
    AudioSystem::waitForMixer();  // the first set may come while the device is still opening
    EXPECT_EQ(Mix_MasterVolume(-1), static_cast<int>(std::lround(c.expect * MIX_MAX_VOLUME)));
    EXPECT_EQ(trace.lines().size(), c.traced ? 1u : 0u);
  }
  EXPECT_NE(trace.lines().back().find(R"("ev":"volume","value":0.25)"), std::string::npos);
}

TEST_F(AudioSystemTest, MasterVolumeOutlivesSceneLoads) {
  AudioSystem& sys = audio();
  engine_.setScenes({[](Scene& s) { s.createObject("menu"); }, [](Scene& s) { s.createObject("game"); }});
  engine_.loadSceneNow(0);
  sys.setMasterVolume(0.2f);
  engine_.requestLoad(1);
  engine_.step(0.02);
  EXPECT_EQ(engine_.sceneIndex(), 1);
  EXPECT_FLOAT_EQ(sys.masterVolume(), 0.2f);
  AudioSystem::waitForMixer();
  EXPECT_EQ(Mix_MasterVolume(-1), 26);
}

TEST_F(AudioSystemTest, SilentRunSaysSoOnceAndTracesExactlyAsWithSound) {
  auto script = [](AudioOutput out) {
    Engine e;
    e.log().setQuiet(true);
    auto& sys = e.addSystem(std::make_unique<AudioSystem>(e, out));
    TraceLines trace(e, {"sound", "source", "volume"});
    Object& o = e.scene().createObject("Music");
    auto& src = o.addComponent<AudioSource>();
    src.clip.name = "Beep";
    src.loop = true;
    e.scene().finishBuild();
    e.step(0.02);
    EXPECT_NEAR(sys.clip("Beep")->length(), 1.0, 1e-3);  // decoded either way
    EXPECT_EQ(sys.clip("Broken"), nullptr);
    src.playOneShot(sys.clip("Beep"));
    src.playOneShot(sys.clip("Nope"));
    sys.setMasterVolume(0.4f);
    src.stop();
    e.step(0.02);
    int silentWarnings = 0;
    for (const auto& w : e.log().warnings()) silentWarnings += w.find("runs silent") != std::string::npos;
    EXPECT_EQ(sys.audible(), out == AudioOutput::Device);
    EXPECT_EQ(silentWarnings, out == AudioOutput::Device ? 0 : 1);
    EXPECT_EQ(e.log().warnings().size(), silentWarnings + 2u);  // and the damaged and missing clips
    return trace.lines();
  };
  const auto withSound = script(AudioOutput::Device);
  const auto silent = script(AudioOutput::Silent);
  EXPECT_EQ(silent, withSound);
  EXPECT_EQ(withSound.size(), 4u);  // play (on awake), one sound, volume, stop
}

// A silent system opens nothing, not even SDL's dummy output, yet every clip gets the length it
// has with sound, to the sample: a source's isPlaying, and so the run, stay the same.
TEST_F(AudioSystemTest, SilentOpensNoOutputAndGivesEveryClipItsLengthWithSound) {
  assets_.add("sounds/Stereo22k.wav", snare_test::makeWav(0.37, 300, 6000, 22050));
  assets_.add("sounds/Odd.wav", snare_test::makeWav(0.0123, 500, 6000, 11025));
  assets_.add("sounds/OddAtOutputRate.wav", snare_test::makeWav(0.0123, 500, 6000));
  const char* names[] = {"Beep",  "Stereo22k", "Odd",          "OddAtOutputRate", "Jump",
                         "Death", "物品消失",  "Averin-Dance", "StageMusic"};
  std::map<std::string, double> heard;
  {
    Engine withSound;
    withSound.log().setQuiet(true);
    auto& sys = withSound.addSystem(std::make_unique<AudioSystem>(withSound, AudioOutput::Device));
    ASSERT_TRUE(sys.audible());
    for (const char* n : names) heard[n] = sys.clip(n) ? sys.clip(n)->length() : -1.0;
  }
  Engine e;
  e.log().setQuiet(true);
  auto& silent = e.addSystem(std::make_unique<AudioSystem>(e, AudioOutput::Silent));
  for (const char* n : names) {
    SCOPED_TRACE(n);
    const AudioClipPtr c = silent.clip(n);
    ASSERT_NE(c, nullptr);
    EXPECT_GT(c->length(), 0.0);
    EXPECT_EQ(c->length(), heard[n]);
  }
  EXPECT_EQ(silent.clip("Broken"), nullptr);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  EXPECT_EQ(silent.channelCount(), 0);
}

// Loading ahead changes nothing but when the work is done: the same clips, the same warnings,
// given when the game asks for the clip, in the order it asks.
TEST_F(AudioSystemTest, PreloadedClipsAreTheSameAndWarnWhenAskedFor) {
  const std::vector<std::string> names = {"Beep", "Nope", "Broken", "Boop", "StageMusic"};
  auto askAll = [&](bool preload) {
    Engine e;
    e.log().setQuiet(true);
    auto& sys = e.addSystem(std::make_unique<AudioSystem>(e, AudioOutput::Device));
    if (preload) sys.preload(names);
    EXPECT_TRUE(e.log().warnings().empty()) << "warned before anything was asked for";
    std::vector<std::string> got;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
      const AudioClipPtr c = sys.clip(*it);
      got.push_back(*it + (c ? " " + std::to_string(c->length()) : " none"));
      EXPECT_EQ(sys.clip(*it), c);  // kept, not loaded again
    }
    for (const auto& w : e.log().warnings()) got.push_back(w);
    return got;
  };
  const auto direct = askAll(false);
  EXPECT_EQ(askAll(true), direct);
  EXPECT_EQ(direct.size(), names.size() + 2);  // the missing and the damaged clip, once each
}

TEST_F(AudioSystemTest, ASystemGoesSafelyWhileItsPreloadsAreUnfinishedOrUntaken) {
  for (int taken : {0, 1}) {
    Engine e;
    e.log().setQuiet(true);
    auto& sys = e.addSystem(std::make_unique<AudioSystem>(e, AudioOutput::Device));
    sys.preload({"StageMusic", "MenuMusic", "Beep", "Boop", "Jump", "Death"});
    if (taken) {
      EXPECT_NE(sys.clip("Beep"), nullptr);
    }
  }  // the sanitizer build sees any chunk lost or freed after its mixer
}

// The device opens on a thread of its own; whichever call comes first waits for it, so a sound
// asked for while it opens is still heard.
TEST_F(AudioSystemTest, TheFirstCallWaitsForTheDeviceToOpen) {
  AudioClipPtr kept;
  {
    Engine first;
    first.log().setQuiet(true);
    kept = first.addSystem(std::make_unique<AudioSystem>(first, AudioOutput::Device)).clip("Beep");
  }
  ASSERT_NE(kept, nullptr);
  struct Case {
    const char* call;
    std::function<bool(AudioSystem&)> works;
  };
  const Case cases[] = {
      {"audible", [](AudioSystem& s) { return s.audible(); }},
      {"play",
       [&](AudioSystem& s) {
         return static_cast<bool>(s.play(*kept, 1.0f, false, 1)) && s.playingVoices() == 1;
       }},
      {"clip",
       [](AudioSystem& s) { return s.clip("Boop") && std::abs(s.clip("Boop")->length() - 1.0) < 1e-3; }},
      {"channelCount", [](AudioSystem& s) { return s.channelCount() == AudioSystem::kInitialChannels; }},
      // Needs no device, so it does not wait; the mixer takes the volume once it is open.
      {"setMasterVolume",
       [](AudioSystem& s) {
         s.setMasterVolume(0.5f);
         AudioSystem::waitForMixer();
         return Mix_MasterVolume(-1) == MIX_MAX_VOLUME / 2;
       }},
  };
  for (const Case& c : cases) {
    Engine e;
    e.log().setQuiet(true);
    AudioSystem& sys = e.addSystem(std::make_unique<AudioSystem>(e, AudioOutput::Device));
    EXPECT_TRUE(c.works(sys)) << c.call << " came first";
  }
}

TEST_F(AudioSystemTest, ADeviceThatDoesNotOpenIsSaidOnceAndTheRunGoesOnSilent) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  TraceLines trace(engine_, {"sound"});
  AudioSystem& sys = audio();
  AudioSource& src = source();
  EXPECT_FALSE(sys.audible());
  EXPECT_NEAR(sys.clip("Beep")->length(), 1.0, 1e-3);  // still decoded, for its length
  src.playOneShot(sys.clip("Beep"));
  EXPECT_EQ(sys.playingVoices(), 0);
  sys.setMasterVolume(0.3f);
  EXPECT_FALSE(sys.audible());
  EXPECT_EQ(trace.lines().size(), 1u);  // traced as with sound
  EXPECT_EQ(warningsAbout("no audio device"), 1);
  EXPECT_EQ(engine_.log().warnings().size(), 1u);
}

TEST_F(AudioSystemTest, AClipKeptPastItsEngineStillPlaysOnTheNextAndIsFreedSafely) {
  AudioClipPtr kept;  // as the game's static clip slots keep them across runs of the engine
  {
    Engine first;
    first.log().setQuiet(true);
    kept = first.addSystem(std::make_unique<AudioSystem>(first, AudioOutput::Device)).clip("Beep");
  }
  ASSERT_NE(kept, nullptr);
  {
    Engine second;
    second.log().setQuiet(true);
    auto& sys = second.addSystem(std::make_unique<AudioSystem>(second, AudioOutput::Device));
    Object& o = second.scene().createObject("Speaker");
    auto& src = o.addComponent<AudioSource>();
    second.scene().finishBuild();
    src.playOneShot(kept);
    EXPECT_EQ(sys.playingVoices(), 1);
    kept.reset();  // freed while it plays: the mixer lets go of it first
    EXPECT_EQ(sys.playingVoices(), 0);
    kept = sys.clip("Boop");
  }
  kept.reset();  // freed with no mixer open at all
}

TEST_F(AudioSystemTest, TheShippedClipsAllLoad) {
  AudioSystem& sys = audio();
  const char* keys[] = {"Bullet",          "Jump",          "DoubleJump",  "Death",       "AppleMove",
                        "AppleBigMove",    "Block",         "物品消失",    "Tibbo-Pop",   "Tibbo-Hello",
                        "Tibbo-Entrance",  "Tibbo-Cleared", "Luvo-Locked", "Luvo-Clank",  "Zeltra-Verdict",
                        "Zeltra-Cornered", "Zeltra-Unveil", "Mossa-Hello", "Mossa-Treat", "Averin-Bow",
                        "Averin-Flurry",   "Averin-Dance",  "StageMusic",  "MenuMusic",   "FirstStagesMusic"};
  for (const char* key : keys) {
    SCOPED_TRACE(key);
    const AudioClipPtr c = sys.clip(key);
    ASSERT_NE(c, nullptr);
    EXPECT_GT(c->length(), 0.05);
  }
  EXPECT_TRUE(engine_.log().warnings().empty());
}

}  // namespace
