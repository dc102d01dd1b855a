// Videos read and opened ahead: a preloaded video is open, off the game's thread, before the
// frame that switches its player on; a missing one is still warned about once, at the switch-on,
// and the game goes on.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <map>
#include <mutex>
#include <thread>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/video/VideoLibrary.h"
#include "engine/video/VideoPlayer.h"
#include "tests/audio/AudioTestSupport.h"

using namespace engine;

namespace {

// Serves the fixture as video/tone.webm and notes the reads of it: how many, and on which thread.
class CountingAssets {
 public:
  CountingAssets() {
    auto bytes = snare_test::readFile(std::string(SNARE_SOURCE_DIR) + "/tests/fixtures/video/tone_2s.webm");
    EXPECT_TRUE(bytes.has_value());
    tone_ = bytes.value_or("");
    Assets::setReader([this](const std::string& full) -> std::optional<std::string> {
      if (full != Assets::root() + "/video/tone.webm") return snare_test::readFile(full);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        ++reads_;
        readOn_ = std::this_thread::get_id();
      }
      if (!begun_.exchange(true)) begunSignal_.set_value();
      return tone_;
    });
  }
  ~CountingAssets() { Assets::setReader(&snare_test::readFile); }
  CountingAssets(const CountingAssets&) = delete;
  CountingAssets& operator=(const CountingAssets&) = delete;

  // Waits until the first read of the fixture has begun.
  void waitForRead() { begunSignal_.get_future().wait(); }
  int reads() {
    std::lock_guard<std::mutex> lock(mutex_);
    return reads_;
  }
  std::thread::id readOn() {
    std::lock_guard<std::mutex> lock(mutex_);
    return readOn_;
  }

 private:
  std::string tone_;
  std::mutex mutex_;
  int reads_ = 0;
  std::thread::id readOn_;
  std::atomic<bool> begun_{false};
  std::promise<void> begunSignal_;
};

struct Screen {
  Object* object;
  VideoPlayer* player;
};

Screen screen(Engine& e, const std::string& video) {
  Object& o = e.scene().createObject("Screen");
  auto& vp = o.addComponent<VideoPlayer>();
  vp.video.name = video;
  o.setActive(false);
  e.scene().finishBuild();
  return {&o, &vp};
}

}  // namespace

TEST(VideoLibraryTest, APreloadedVideoIsOpenOffTheGameThreadBeforeItsPlayerComesOn) {
  CountingAssets assets;
  Engine e;
  e.log().setQuiet(true);
  auto& library = e.addSystem(std::make_unique<VideoLibrary>());
  Screen s = screen(e, "tone");
  s.player->preload();
  EXPECT_TRUE(library.preloading("tone"));
  assets.waitForRead();
  e.step(0.02);
  s.object->setActive(true);  // takes the opened decoder, waiting for the rest of the open
  EXPECT_TRUE(s.player->isPlaying());
  EXPECT_FALSE(library.preloading("tone"));
  EXPECT_EQ(assets.reads(), 1);
  EXPECT_NE(assets.readOn(), std::this_thread::get_id());
  for (int i = 0; i < 10; ++i) e.step(0.02);
  EXPECT_GT(s.player->currentFrame().number, 1u);  // it plays on from the opened decoder
  EXPECT_TRUE(e.log().warnings().empty());

  // The preload was one play's worth: switched on again, the player opens the file itself.
  s.object->setActive(false);
  s.object->setActive(true);
  EXPECT_TRUE(s.player->isPlaying());
  EXPECT_EQ(assets.reads(), 2);
  EXPECT_EQ(assets.readOn(), std::this_thread::get_id());
}

TEST(VideoLibraryTest, AMissingOrOutsideVideoPreloadedIsWarnedOnceAtItsSwitchOnAndTheGameGoesOn) {
  CountingAssets assets;
  for (const char* name : {"absent", "../outside"}) {
    SCOPED_TRACE(name);
    Engine e;
    e.log().setQuiet(true);
    e.addSystem(std::make_unique<VideoLibrary>());
    Screen s = screen(e, name);
    s.player->preload();
    for (int i = 0; i < 3; ++i) e.step(0.02);
    EXPECT_TRUE(e.log().warnings().empty());  // nothing is said before it is asked to play
    for (int round = 0; round < 2; ++round) {
      s.object->setActive(true);
      e.step(0.02);
      EXPECT_FALSE(s.player->isPlaying());
      s.object->setActive(false);
    }
    ASSERT_EQ(e.log().warnings().size(), 1u);
    EXPECT_NE(e.log().warnings()[0].find(name), std::string::npos) << e.log().warnings()[0];
    e.step(0.02);
  }
}

TEST(VideoLibraryTest, WithoutALibraryAPreloadDoesNothingAndThePlayerOpensTheFileItself) {
  CountingAssets assets;
  Engine e;
  e.log().setQuiet(true);
  Screen s = screen(e, "tone");
  s.player->preload();
  EXPECT_EQ(assets.reads(), 0);
  s.object->setActive(true);
  EXPECT_TRUE(s.player->isPlaying());
  EXPECT_EQ(assets.reads(), 1);
  EXPECT_EQ(assets.readOn(), std::this_thread::get_id());
}
