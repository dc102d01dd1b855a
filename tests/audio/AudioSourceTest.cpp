// Scene audio sources: play from the beginning, loop, stop at once, and silence with their object.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "tests/audio/AudioTestSupport.h"

using namespace engine;
using snare_test::MemoryAssets;
using snare_test::TraceLines;

namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_.log().setQuiet(true);
    assets_.add("sounds/Loop.wav", snare_test::makeWav(2.0, 220, 6000));
    assets_.add("sounds/Tick.wav", snare_test::makeWav(0.5, 880, 6000));
  }

  // A looping source that starts when its object is switched on, plus a one-shot on it.
  AudioSource& music(Scene& scene, Object* parent = nullptr) {
    Object& o = scene.createObject("Music", parent);
    auto& s = o.addComponent<AudioSource>();
    s.clip.name = "Loop";
    s.loop = true;
    return s;
  }

  MemoryAssets assets_;
  Engine engine_;
  // Members are built in the order declared, so engine_ must stay above audio_, which is made from
  // it. SetUp runs after both, so the clips are added once the system exists but before a test
  // asks for one.
  AudioSystem& audio_ = engine_.addSystem(std::make_unique<AudioSystem>(engine_, AudioOutput::Device));
};

TEST_F(AudioSourceTest, PlaysOnAwakeLoopsStopsAtOnceAndTracesItsName) {
  TraceLines trace(engine_, {"source"});
  AudioSource& src = music(engine_.scene());
  engine_.scene().finishBuild();
  EXPECT_EQ(audio_.playingVoices(), 1);
  EXPECT_TRUE(src.isPlaying());

  src.playOneShot(audio_.clip("Tick"));
  src.play();  // from the beginning again: replaces its clip, the one-shot goes on
  EXPECT_EQ(audio_.playingVoices(), 2);
  for (int i = 0; i < 150; ++i) engine_.step(0.02);  // 3 s of game time: the loop goes on
  EXPECT_TRUE(src.isPlaying());

  src.stop();
  // Zero voices, not one: stop ends the one-shot along with the loop.
  EXPECT_EQ(audio_.playingVoices(), 0);
  EXPECT_FALSE(src.isPlaying());
  // The two plays are the start on awake and the explicit call; the one-shot adds no source event.
  EXPECT_EQ(trace.bodies(), (std::vector<std::string>{R"("ev":"source","name":"Music","action":"play"})",
                                                      R"("ev":"source","name":"Music","action":"play"})",
                                                      R"("ev":"source","name":"Music","action":"stop"})"}));
}

TEST_F(AudioSourceTest, AClipThatDoesNotLoopEndsInGameTime) {
  Object& o = engine_.scene().createObject("Bell");
  auto& src = o.addComponent<AudioSource>();
  src.clip.name = "Tick";  // 0.5 s
  engine_.scene().finishBuild();
  // 24 steps make 0.48 s, just short of the clip's 0.5 s. The 25th lands on the end itself, where
  // rounding could decide, so the next check waits for the 26th, at 0.52 s.
  for (int i = 0; i < 24; ++i) engine_.step(0.02);
  EXPECT_TRUE(src.isPlaying());
  engine_.step(0.02);
  engine_.step(0.02);
  EXPECT_FALSE(src.isPlaying());
}

struct Silencer {
  const char* what;
  std::function<void(Engine&, Object&)> act;
  // GoogleTest finds this by its name and prints the case's label instead of the raw bytes of the
  // struct.
  friend void PrintTo(const Silencer& s, std::ostream* os) { *os << s.what; }
};

// The fixture already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class AudioSourceSilencedTest : public AudioSourceTest, public ::testing::WithParamInterface<Silencer> {};

TEST_P(AudioSourceSilencedTest, WhatASourcePlaysGoesWithItsObject) {
  // Music sits under Stage so that one case can destroy its parent, and the second scene is there
  // for the case that loads scene 1.
  engine_.setScenes({[this](Scene& s) {
                       Object& group = s.createObject("Stage");
                       music(s, &group);
                     },
                     [](Scene& s) { s.createObject("Other"); }});
  engine_.loadSceneNow(0);
  Object& o = *engine_.scene().find("Music");
  auto* src = o.getComponent<AudioSource>();
  src->playOneShot(audio_.clip("Tick"));
  EXPECT_EQ(audio_.playingVoices(), 2);

  // Tracing starts after the source has begun, so its play event is not recorded and an empty
  // trace means that no stop was written. Some cases destroy the object, so neither o nor src may
  // be used after act.
  TraceLines trace(engine_, {"source"});
  GetParam().act(engine_, o);
  engine_.step(0.02);
  EXPECT_EQ(audio_.playingVoices(), 0);
  EXPECT_TRUE(trace.lines().empty());  // silenced with its object, not a stop the game asked for
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AudioSourceSilencedTest,
    ::testing::Values(Silencer{"destroy", [](Engine& e, Object& o) { e.scene().destroy(o); }},
                      Silencer{"parent destroyed",
                               [](Engine& e, Object& o) { e.scene().destroy(*o.parent()); }},
                      Silencer{"switched off", [](Engine&, Object& o) { o.setActive(false); }},
                      Silencer{"scene load", [](Engine& e, Object&) { e.requestLoad(1); }}),
    [](const auto& test) {
      // GoogleTest allows only letters, digits and underscores in test names, so "parent
      // destroyed" becomes parent_destroyed.
      std::string n = test.param.what;
      for (char& c : n)
        if (c == ' ') c = '_';
      return n;
    });

TEST_F(AudioSourceTest, AReloadedSceneStartsItsSourcesAfresh) {
  engine_.setScenes({[this](Scene& s) { music(s); }});
  engine_.loadSceneNow(0);
  engine_.scene().find("Music")->getComponent<AudioSource>()->playOneShot(audio_.clip("Tick"));
  EXPECT_EQ(audio_.playingVoices(), 2);
  engine_.requestLoad(0);
  engine_.step(0.02);
  EXPECT_EQ(audio_.playingVoices(), 1);  // the new scene's source; the old one's sounds are gone
}

TEST_F(AudioSourceTest, AnInactiveSourceNeitherPlaysNorTakesOneShots) {
  Object& o = engine_.scene().createObject("Off");
  auto& src = o.addComponent<AudioSource>();
  src.clip.name = "Tick";
  o.setActive(false);
  engine_.scene().finishBuild();
  src.play();
  src.playOneShot(audio_.clip("Tick"));
  EXPECT_EQ(audio_.playingVoices(), 0);
  o.setActive(true);  // plays on awake now
  // One voice shows that the calls made while the object was off were dropped, not queued: a kept
  // one-shot would add a second.
  EXPECT_EQ(audio_.playingVoices(), 1);
}

}  // namespace
