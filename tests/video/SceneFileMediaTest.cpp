// Sound sources and the video player placed by a scene file, under the names the files use.
#include <gtest/gtest.h>

#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneCatalog.h"
#include "engine/core/SceneFile.h"
#include "engine/video/VideoComponents.h"
#include "engine/video/VideoPlayer.h"
#include "tests/audio/AudioTestSupport.h"

using namespace engine;

namespace {

// Follows media components from JSON text to running objects: a registry supplies the component
// types, the parsed file becomes a scene factory, and the engine loads it. Sound and video bytes
// come from in-memory assets, which must be filled before anything plays. The checks run straight
// after loading with no frame stepped, so playback has to begin during the load or the activation
// itself.
TEST(SceneFileMediaTest, AFilePlacesAMusicSourceAndAVideoThatWaitsToBeSwitchedOn) {
  ComponentRegistry reg;
  registerAudioComponents(reg);
  registerVideoComponents(reg);
  snare_test::MemoryAssets assets;
  assets.add("sounds/Theme.wav", snare_test::makeWav(0.5, 330, 5000));
  auto video = snare_test::readFile(std::string(SNARE_SOURCE_DIR) + "/tests/fixtures/video/tone_2s.webm");
  // Stops the test here if the fixture is unreadable, since the next line dereferences the
  // optional.
  ASSERT_TRUE(video.has_value());
  // The scene says just "tone"; the video/ folder and .webm ending are added when the name is
  // resolved, as sounds/ and .wav are for "Theme".
  assets.add("video/tone.webm", *video);

  Engine e;
  e.log().setQuiet(true);
  // Added before the scene loads, so the playOnAwake source has a system to play through when it
  // wakes.
  auto& audio = e.addSystem(std::make_unique<AudioSystem>(e, AudioOutput::Device));
  auto file = SceneFile::parse(R"({"objects": [
      { "name": "Music", "components": [
          { "type": "AudioSource", "clip": "Theme", "volume": 0.5, "loop": true, "playOnAwake": true } ] },
      { "name": "Quiet", "components": [ { "type": "AudioSource", "clip": "Theme", "playOnAwake": false } ] },
      { "name": "Screen", "active": false, "components": [
          { "type": "VideoPlayer", "video": "tone", "pixelsPerUnit": 32, "sortingOrder": -5 } ] }
    ]})",
                               "media.json", reg);
  e.loadSceneNow(SceneCatalog::factory(file), 0);

  auto* music = e.scene().find("Music")->getComponent<AudioSource>();
  EXPECT_EQ(music->clip.name, "Theme");
  EXPECT_FLOAT_EQ(music->volume, 0.5f);
  EXPECT_TRUE(music->loop);
  EXPECT_EQ(audio.playingVoices(), 1);  // the music; the quiet one waits to be told

  Object& screen = *e.scene().find("Screen");
  auto* vp = screen.getComponent<VideoPlayer>();
  EXPECT_EQ(vp->video.name, "tone");
  EXPECT_FLOAT_EQ(vp->pixelsPerUnit, 32.0f);
  EXPECT_EQ(vp->sortingOrder, -5);
  EXPECT_FALSE(vp->isPlaying());
  // Activation alone starts the video: no play call is made, and isPlaying turns from false to
  // true.
  screen.setActive(true);
  EXPECT_TRUE(vp->isPlaying());
}

}  // namespace
