// A run started in the game has no menu to load the game's files during: its pictures start
// loading before the scene is built and get their textures once it is, and in a window its
// sounds start loading too, all before the first frame.
// A headless run loads nothing ahead, so a short tool run pays only for what it asks for.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "engine/app/Runtime.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "game/GameComponents.h"

namespace {

struct Started {
  std::ostringstream errors;
  std::unique_ptr<engine::Runtime> runtime;
};

void startGame(Started& s, bool headless, const std::filesystem::path& settings) {
  engine::RunOptions o;
  o.headless = headless;
  o.sceneIndex = 1;
  o.frames = 1;
  o.settingsFile = settings.string();
  s.runtime = std::make_unique<engine::Runtime>(
      o, engine::GameHooks{registerGameComponents, registerGameState, {}}, s.errors);
}

class FirstScenePreload : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("snare-preload-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

}  // namespace

TEST_F(FirstScenePreload, AWindowRunStartedInTheGameLoadsItsSheetsAndSoundsBeforeTheFirstFrame) {
  Started s;
  startGame(s, false, dir_ / "settings.json");
  ASSERT_EQ(s.runtime->start(), 0) << s.errors.str();
  engine::Engine& e = s.runtime->engine();
  auto* renderer = e.system<engine::Renderer>();
  auto* audio = e.system<engine::AudioSystem>();
  ASSERT_NE(renderer, nullptr);
  ASSERT_NE(audio, nullptr);
  if (!renderer->sdl()) GTEST_SKIP() << "no renderer to load pictures for";
  // Nothing has been drawn: the sheets were read on the loader since the start and made before
  // the first frame, which has none left to make.
  EXPECT_GT(renderer->sprites().sheetCount(), 0);
  EXPECT_EQ(renderer->sprites().finishPreloaded(100), 0);
  if (audio->audible()) {
    EXPECT_TRUE(audio->preloading("FirstStagesMusic"));
  }
}

TEST_F(FirstScenePreload, AHeadlessRunLoadsNoSoundAhead) {
  Started s;
  startGame(s, true, dir_ / "settings.json");
  ASSERT_EQ(s.runtime->start(), 0) << s.errors.str();
  auto* audio = s.runtime->engine().system<engine::AudioSystem>();
  ASSERT_NE(audio, nullptr);
  EXPECT_FALSE(audio->preloading("FirstStagesMusic"));
}
