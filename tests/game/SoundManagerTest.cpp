// The sound manager: exact keys, one-shots that overlap, silence for unknown keys, missing clips
// and requests while no source is there, and the new scene's source after a reload.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "audio/SoundManager.h"
#include "engine/core/Assets.h"
#include "tests/game/GameRun.h"

using namespace game_test;

namespace {

// The plain file reader, with some paths hidden.
engine::Assets::Reader readerHiding(std::vector<std::string> hidden) {
  // A path is hidden when it ends in one of the entries, so "sounds/Death.wav" works whatever
  // folder stands before it. The size check comes first because size() is unsigned and the
  // subtraction would wrap for a shorter path. The lambda owns the list, since the reader is used
  // long after this call returns.
  return [hidden = std::move(hidden)](const std::string& full) -> std::optional<std::string> {
    for (const auto& h : hidden)
      if (full.size() >= h.size() && full.compare(full.size() - h.size(), h.size(), h) == 0)
        return std::nullopt;
    std::ifstream in(full, std::ios::binary);
    // A file that cannot be opened gives the same empty result as a hidden one.
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  };
}

class Sounds : public GameRun {
 protected:
  void TearDown() override {
    GameRun::TearDown();
    // The reader is set for the whole process, so a plain one with nothing hidden goes back in for
    // the tests that follow.
    engine::Assets::setReader(readerHiding({}));
  }
  void startStage() {
    start("stage.json");
    // The manager takes its source in its first frame; before that, requests play nothing.
    frames(1);
  }
};

struct KeyCase {
  const char* name;
  const char* key;
  bool heard;
};

class KeyLookup : public Sounds, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyLookup, OnlyTheExactKeyPlays) {
  startStage();
  clearTrace();
  SoundManager::PlaySound(GetParam().key);
  // This counts sounds of every key, so a near miss such as "jump" that played some other clip
  // would fail too.
  EXPECT_EQ(traced("sound").size(), GetParam().heard ? 1u : 0u);
  if (GetParam().heard) {
    EXPECT_EQ(sounds(GetParam().key), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyLookup,
                         ::testing::Values(KeyCase{"Jump", "Jump", true}, KeyCase{"LowerCase", "jump", false},
                                           KeyCase{"UpperCase", "JUMP", false},
                                           KeyCase{"TrailingBlank", "Jump ", false},
                                           KeyCase{"Empty", "", false},
                                           KeyCase{"Unknown", "Explosion", false},
                                           KeyCase{"VoiceLine", "Zeltra-Unveil", true},
                                           KeyCase{"ItemDisappears", "物品消失", true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(Sounds, EveryKeyHasItsClipAfterStartUp) {
  startStage();
  // Two things are checked for each key: slot() knows it (a non-null pointer), and the clip there
  // was loaded (a non-empty handle). An unknown key gives a null pointer.
  for (std::string_view key : SoundManager::kKeys) {
    const engine::AudioClipPtr* slot = SoundManager::slot(key);
    ASSERT_NE(slot, nullptr) << key;
    ASSERT_TRUE(*slot) << key;
    EXPECT_EQ((*slot)->name(), key);
  }
  EXPECT_EQ(SoundManager::slot("jump"), nullptr);
}

// No frame runs between the three requests, so a later one must neither replace an earlier one nor
// be merged with it.
TEST_F(Sounds, RequestsInOneFrameAllSoundTheSameKeyTwiceIncluded) {
  startStage();
  clearTrace();
  SoundManager::PlaySound("Jump");
  SoundManager::PlaySound("Death");
  SoundManager::PlaySound("Jump");
  EXPECT_EQ(sounds("Jump"), 2);
  EXPECT_EQ(sounds("Death"), 1);
}

TEST_F(Sounds, AMissingClipIsSilentWhileTheOthersPlay) {
  // The reader must be in place before the stage starts, because the clips are loaded then. Both
  // the wav and the ogg are hidden, so neither can stand in for the other.
  engine::Assets::setReader(readerHiding({"sounds/Death.wav", "sounds/Death.ogg"}));
  startStage();
  EXPECT_FALSE(SoundManager::death);
  EXPECT_TRUE(SoundManager::jump);
  clearTrace();
  SoundManager::PlaySound("Death");
  SoundManager::PlaySound("Jump");
  EXPECT_EQ(sounds("Death"), 0);
  EXPECT_EQ(sounds("Jump"), 1);
  int warnings = 0;
  for (const auto& w : engine().log().warnings()) warnings += w.find("Death") != std::string::npos ? 1 : 0;
  // One warning in all, though two files are hidden and the missing clip was also requested.
  EXPECT_EQ(warnings, 1);
}

TEST_F(Sounds, BeforeStartUpAndWhileTheSourceIsGoneRequestsPlayNothing) {
  SoundManager::PlaySound("Jump");  // no program at all yet
  start("stage.json");
  SoundManager::PlaySound("Jump");  // built, but the manager has not started
  EXPECT_EQ(sounds("Jump"), 0);
  frames(1);
  ASSERT_TRUE(SoundManager::audioSrc);
  tap("r");
  // The old scene is gone and the new manager has not started yet.
  EXPECT_FALSE(SoundManager::audioSrc);
  SoundManager::PlaySound("Jump");
  EXPECT_EQ(sounds("Jump"), 0);
  frames(1);
  ASSERT_TRUE(SoundManager::audioSrc);
  // Comparing addresses shows that the source belongs to the reloaded scene's object.
  EXPECT_EQ(&SoundManager::audioSrc->object(), &object("SoundManager"));
  SoundManager::PlaySound("Jump");
  EXPECT_EQ(sounds("Jump"), 1);
}

}  // namespace
