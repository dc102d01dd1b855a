// The video player: starts when switched on, follows game time to the end of the file, shows
// its pictures, and copes with missing and damaged files.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoPlayer.h"
#include "tests/audio/AudioTestSupport.h"

using namespace engine;
using snare_test::MemoryAssets;
using snare_test::TraceLines;

namespace {

// tests/fixtures/video/make_fixtures.sh: 20 pictures of 64x36, 10 a second; the muxer starts
// them 3 ms in (after the sound's priming), and the file is 2.003 s long.
const std::string kFixture = std::string(SNARE_SOURCE_DIR) + "/tests/fixtures/video/tone_2s.webm";
constexpr double kFirstPicture = 0.003;
constexpr double kFixtureEnd = 2.003;

// The picture due at a position: the first one shows at once, each next at its own time.
std::uint64_t pictureAt(double pos) {
  if (pos < kFirstPicture) return 1;
  return static_cast<std::uint64_t>(std::floor((pos - kFirstPicture) * 10 + 1e-6)) + 1;
}

class VideoPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_.log().setQuiet(true);
    auto bytes = snare_test::readFile(kFixture);
    ASSERT_TRUE(bytes.has_value()) << kFixture;
    fixture_ = *bytes;
    assets_.add("video/tone.webm", fixture_);
  }

  // The player sits on an object that is off until the test switches it on.
  VideoPlayer& player(const std::string& video) {
    Object& o = engine_.scene().createObject("Screen");
    auto& vp = o.addComponent<VideoPlayer>();
    vp.video.name = video;
    o.setActive(false);
    engine_.scene().finishBuild();
    return vp;
  }
  int warnings() { return static_cast<int>(engine_.log().warnings().size()); }

  MemoryAssets assets_;
  std::string fixture_;
  Engine engine_;
};

TEST_F(VideoPlayerTest, PlaysFromSwitchOnUntilGameTimePassesTheEndOfTheFile) {
  for (AudioOutput out : {AudioOutput::Silent, AudioOutput::Device}) {
    SCOPED_TRACE(out == AudioOutput::Silent ? "silent" : "with sound");
    Engine e;
    e.log().setQuiet(true);
    e.addSystem(std::make_unique<AudioSystem>(e, out));
    TraceLines trace(e, {"video"});
    Object& o = e.scene().createObject("Screen");
    auto& vp = o.addComponent<VideoPlayer>();
    vp.video.name = "tone";
    o.setActive(false);
    e.scene().finishBuild();

    const double dt = 1.0 / 60;
    for (int i = 0; i < 30; ++i) e.step(dt);  // off: it waits
    EXPECT_FALSE(vp.isPlaying());
    const double startedAt = e.time().time;
    o.setActive(true);
    EXPECT_TRUE(vp.isPlaying());

    double stoppedAt = -1;
    std::uint64_t lastPicture = 0;
    while (stoppedAt < 0 && e.time().time < startedAt + 5) {
      const double pos = e.time().time - startedAt;
      const auto frame = vp.currentFrame();
      if (pos < kFixtureEnd) {
        EXPECT_EQ(frame.number, pictureAt(pos)) << pos;
        EXPECT_EQ(frame.width, 64);
        EXPECT_EQ(frame.height, 36);
        ASSERT_NE(frame.rgba, nullptr);
      }
      EXPECT_GE(frame.number, lastPicture);
      lastPicture = frame.number;
      if (!vp.isPlaying()) stoppedAt = pos;
      e.step(dt);
    }
    // It stops in the first frame at or after the end, never before it.
    EXPECT_GE(stoppedAt, kFixtureEnd - 1e-6);
    EXPECT_LT(stoppedAt, kFixtureEnd + dt);
    EXPECT_EQ(lastPicture, 20u);
    EXPECT_EQ(trace.bodies(), (std::vector<std::string>{R"("ev":"video","name":"Screen","playing":true})",
                                                        R"("ev":"video","name":"Screen","playing":false})"}));
    EXPECT_EQ(e.log().warnings().size(), out == AudioOutput::Silent ? 1u : 0u);  // "runs silent"
  }
}

TEST_F(VideoPlayerTest, SwitchingOffStopsItAndSwitchingOnStartsAgainFromTheBeginning) {
  TraceLines trace(engine_, {"video"});
  VideoPlayer& vp = player("tone");
  vp.object().setActive(true);
  for (int i = 0; i < 51; ++i) engine_.step(0.02);  // 1.02 s in
  EXPECT_EQ(vp.currentFrame().number, pictureAt(1.02));
  vp.object().setActive(false);
  EXPECT_FALSE(vp.isPlaying());
  engine_.step(0.02);
  vp.object().setActive(true);
  EXPECT_TRUE(vp.isPlaying());
  EXPECT_EQ(vp.currentFrame().number, 1u);
  EXPECT_EQ(trace.lines().size(), 3u);  // on, off, on

  engine_.scene().destroy(vp.object());  // gone with its object, quietly
  engine_.step(0.02);
  EXPECT_EQ(trace.lines().size(), 3u);
}

TEST_F(VideoPlayerTest, AMissingOrDamagedFileLeavesItNotPlayingWithOneWarning) {
  assets_.add("video/garbage.webm", std::string(4096, '\x5a'));
  assets_.add("video/empty.webm", "");
  assets_.add("video/header.webm", fixture_.substr(0, 40));
  for (const char* name : {"absent", "garbage", "empty", "header"}) {
    SCOPED_TRACE(name);
    const int before = warnings();
    TraceLines trace(engine_, {"video"});
    VideoPlayer& vp = player(name);
    for (int round = 0; round < 2; ++round) {  // switched on twice: still one warning
      vp.object().setActive(true);
      engine_.step(0.02);
      EXPECT_FALSE(vp.isPlaying());
      EXPECT_EQ(vp.currentFrame().rgba, nullptr);
      vp.object().setActive(false);
    }
    EXPECT_EQ(warnings(), before + 1);
    EXPECT_TRUE(trace.lines().empty());
  }
}

TEST_F(VideoPlayerTest, ATruncatedFilePlaysWhatItHoldsAndEndsWhereItBreaks) {
  assets_.add("video/half.webm", fixture_.substr(0, fixture_.size() / 2));
  VideoPlayer& vp = player("half");
  vp.object().setActive(true);
  int frames = 0;
  while (vp.isPlaying() && frames < 300) {
    engine_.step(0.02);
    ++frames;
  }
  EXPECT_GT(frames, 20);                        // it did play for a while
  EXPECT_LT(frames * 0.02, kFixtureEnd - 0.5);  // and ended early, at the cut
  EXPECT_EQ(warnings(), 1);                     // saying so once
}

TEST(VideoDecoderTest, DecodesTheShippedVideoToTheLengthItsHeaderGives) {
  const auto bytes = snare_test::readFile(std::string(SNARE_SOURCE_DIR) + "/assets/video/final_battle.webm");
  ASSERT_TRUE(bytes.has_value());
  VideoDecoder d;
  std::string why;
  ASSERT_TRUE(d.open(std::make_shared<const std::string>(*bytes), &why)) << why;
  const double step = 1.0 / 60;
  double t = 0;
  while (!d.finished() && t < 120) {
    d.advanceTo(t);
    t += step;
  }
  EXPECT_TRUE(d.finished());
  EXPECT_EQ(d.errors(), 0);
  EXPECT_GT(d.declaredLength(), 40.0);
  EXPECT_NEAR(d.endSoFar(), d.declaredLength(), 0.01);
  EXPECT_EQ(d.width(), 480);
  EXPECT_EQ(d.height(), 270);
}

// Where nothing draws the pictures they can be left undecoded: the video must then end at the
// very step it ends with them (a headless replay of a window run meets the same frames), for
// the shipped video, whose last packet runs past its header's length, for the test clip and for
// a file cut short.
TEST(VideoDecoderTest, WithoutPicturesItEndsAtTheSameStepAndShowsNone) {
  const std::string clip =
      *snare_test::readFile(std::string(SNARE_SOURCE_DIR) + "/tests/fixtures/video/tone_2s.webm");
  const struct {
    const char* name;
    std::string bytes;
  } files[] = {
      {"shipped", *snare_test::readFile(std::string(SNARE_SOURCE_DIR) + "/assets/video/final_battle.webm")},
      {"clip", clip},
      {"cut short", clip.substr(0, clip.size() / 2)},
  };
  for (const auto& f : files) {
    for (const double step : {0.02, 1.0 / 60, 0.1}) {
      SCOPED_TRACE(std::string(f.name) + " at steps of " + std::to_string(step));
      int endsAt[2] = {-1, -1};
      for (const bool pictures : {true, false}) {
        VideoDecoder d;
        ASSERT_TRUE(d.open(std::make_shared<const std::string>(f.bytes), nullptr));
        d.setPictures(pictures);
        for (int n = 0; n < 6000 && !d.finished(); ++n) {
          d.advanceTo(n * step);
          if (d.finished()) endsAt[pictures] = n;
        }
        EXPECT_EQ(d.frameNumber() > 0, pictures);
      }
      EXPECT_GT(endsAt[1], 0);
      EXPECT_EQ(endsAt[0], endsAt[1]);
    }
  }
}

}  // namespace
