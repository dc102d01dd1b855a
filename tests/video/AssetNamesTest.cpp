// Asset names that try to leave the assets folder are missing assets to every module that
// resolves names (sprites, sounds, animation controllers, video): warned about once, and no
// file outside the folder is ever asked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimControllerLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/video/VideoPlayer.h"
#include "tests/audio/AudioTestSupport.h"

using namespace engine;

namespace {

// Drives sprite, sound, animation controller and video lookups with each bad name, all reporting
// to one engine log. The fixture installs a reader that notes each requested path in asked_ before
// reading it. Warnings are counted per name inside the loop, while the paths are checked once
// after it, so they cover the whole run.
const char* const kEscaping[] = {
    "../../../elsewhere/x", "/etc/passwd", "kid/../../../x", "a//b", "..\\x", ".."};

class AssetNamesTest : public ::testing::Test {
 protected:
  AssetNamesTest() {
    engine_.log().setQuiet(true);
    AnimControllerLibrary::clear();
    // The reader is global and captures this, so it must be replaced before asked_ is destroyed.
    Assets::setReader([this](const std::string& full) {
      asked_.push_back(full);
      return snare_test::readFile(full);
    });
  }
  ~AssetNamesTest() override {
    // A destructor body runs before the members go, so the capturing reader is gone while asked_
    // still exists.
    Assets::setReader(&snare_test::readFile);
    AnimControllerLibrary::clear();
  }

  // Every file asked for lies inside the assets folder.
  void expectNothingAskedOutside() const {
    const std::string root = Assets::root() + "/";
    for (const auto& full : asked_) {
      // rfind with position 0 only tests the start, so 0 means the path begins with root. The
      // slash added to root stops a sibling folder with a longer name from matching.
      EXPECT_EQ(full.rfind(root, 0), 0u) << full;
      EXPECT_EQ(full.find(".."), std::string::npos) << full;
    }
  }
  int warningsWith(const std::string& words) {
    int n = 0;
    for (const auto& w : engine_.log().warnings()) n += w.find(words) != std::string::npos;
    return n;
  }

  Engine engine_;
  std::vector<std::string> asked_;
};

TEST_F(AssetNamesTest, EveryModuleCountsThemMissingAndWarnsOnce) {
  SpriteLibrary sprites(&engine_.log());
  auto& audio = engine_.addSystem(std::make_unique<AudioSystem>(engine_, AudioOutput::Silent));
  for (const char* name : kEscaping) {
    SCOPED_TRACE(name);
    const std::string sprite = std::string(name) + "/frame";
    // The second pass repeats each lookup, so a warning given per call would make the counts below
    // 2 instead of 1.
    for (int twice = 0; twice < 2; ++twice) {
      EXPECT_EQ(sprites.find(sprite), nullptr);
      EXPECT_EQ(audio.clip(name), nullptr);
      EXPECT_EQ(AnimControllerLibrary::load(name), nullptr);
    }
    EXPECT_EQ(warningsWith("sprite '" + sprite + "' not drawn: its sheet name leaves the assets folder"), 1);
    // The quotes are part of the searched text, so '..' does not also count the warning for
    // '../../../elsewhere/x'.
    EXPECT_EQ(warningsWith("sound '" + std::string(name) + "' leaves the assets folder"), 1);
    EXPECT_EQ(warningsWith("animation controller '" + std::string(name) + "' leaves the assets folder"), 1);

    Object& screen = engine_.scene().createObject("Screen");
    // Kept inactive through finishBuild, so the name is already set when setActive(true) lets the
    // player try to start.
    screen.setActive(false);
    screen.addComponent<VideoPlayer>().video.name = name;
    engine_.scene().finishBuild();
    screen.setActive(true);
    EXPECT_FALSE(screen.getComponent<VideoPlayer>()->isPlaying());
    EXPECT_EQ(warningsWith("video '" + std::string(name) + "' leaves the assets folder"), 1);
  }
  expectNothingAskedOutside();
  // The same modules still find what is there.
  EXPECT_NE(AnimControllerLibrary::load("kid"), nullptr);
}

}  // namespace
