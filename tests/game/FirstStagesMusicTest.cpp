// The first stages' music in the real game scene: it starts with the scene in stages 1 and 2
// only, plays on over replays and a death without starting again or twice, and fades out and
// stops once stage 3's zone has started the stage music.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "audio/PersistentMusic.h"
#include "engine/audio/AudioSource.h"
#include "game/GameController.h"
#include "game/PracticeStart.h"
#include "game/StageIndex.h"
#include "tests/game/GameRun.h"

using namespace game_test;

namespace {

const std::string kMusic = "FirstStagesMusic";

class FirstStagesMusic : public GameRun {
 protected:
  /// "source" lines of object `name` with `action` so far.
  std::size_t sourceLines(const std::string& name, const std::string& action) const {
    std::size_t n = 0;
    for (const auto& l : traced("source"))
      n += l.find("\"name\":\"" + name + "\",\"action\":\"" + action + "\"") != std::string::npos ? 1 : 0;
    return n;
  }
  std::size_t plays() const { return sourceLines(kMusic, "play"); }
  std::size_t stops() const { return sourceLines(kMusic, "stop"); }
  static std::uint64_t frameOf(const std::string& line) {
    return std::stoull(line.substr(line.find("\"frame\":") + 8));
  }
  /// The frame of the last "source" line of `name` with `action`.
  std::uint64_t lastFrame(const std::string& name, const std::string& action) const {
    std::uint64_t f = 0;
    for (const auto& l : traced("source"))
      if (l.find("\"name\":\"" + name + "\",\"action\":\"" + action + "\"") != std::string::npos)
        f = frameOf(l);
    return f;
  }
  void replay() {
    tap("r");
    frames(3);
  }
  /// Puts the Kid into stage 3's music zone and runs until the stage music starts; returns
  /// that frame.
  std::uint64_t walkIntoStageThreesZone() {
    liveKid().transform().setPosition(object("MusicZone").transform().position());
    for (int i = 0; i < 5 && sourceLines("StageMusic", "play") == 0; ++i) frames(1);
    EXPECT_EQ(sourceLines("StageMusic", "play"), 1u);
    return lastFrame("StageMusic", "play");
  }
  /// A save on stage 3's entry save point, as the Kid's press there leaves it.
  static void saveOnStageThree() {
    GameController::hasSavedGame = true;
    GameController::playerStartPoint = {-11.0f, -246.1667f, 0.0f};
    GameController::camPos = StageIndex::cameraPoint(3);
  }
};

struct StartCase {
  const char* name;
  int practiceStage;  // 0: the game as it starts, without a save
  bool plays;
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class MusicStart : public FirstStagesMusic, public ::testing::WithParamInterface<StartCase> {};

TEST_P(MusicStart, StartsWithTheSceneOnlyInStagesOneAndTwo) {
  start();
  if (GetParam().practiceStage) {
    ASSERT_EQ(PracticeStart::apply(engine(), GetParam().practiceStage), "");
  }
  frames(3);
  EXPECT_EQ(plays(), GetParam().plays ? 1u : 0u);
  EXPECT_EQ(PersistentMusic::playingClip(), GetParam().plays ? kMusic : "");
  if (GetParam().plays) {
    EXPECT_EQ(lastFrame(kMusic, "play"), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Stages, MusicStart,
                         ::testing::Values(StartCase{"NewGame", 0, true}, StartCase{"StageTwo", 2, true},
                                           StartCase{"StageThree", 3, false},
                                           StartCase{"StageSix", 6, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(FirstStagesMusic, PlaysOnOverReplaysAndADeathWithoutStartingAgain) {
  start();
  frames(10);
  for (int i = 0; i < 3; ++i) replay();
  // Killed by the first harmful thing of the scene, then replayed.
  engine::Object* enemy = engine().scene().findWithTag("Enemy");
  ASSERT_NE(enemy, nullptr);
  liveKid().transform().setPosition(enemy->transform().position());
  for (int i = 0; i < 10 && kid(); ++i) frames(1);
  ASSERT_EQ(sounds("Death"), 1);
  frames(20);
  replay();
  frames(100);
  EXPECT_EQ(plays(), 1u);
  EXPECT_EQ(stops(), 0u);
  EXPECT_EQ(PersistentMusic::playingClip(), kMusic);
}

TEST_F(FirstStagesMusic, GivesWayToTheStageMusicAtStageThreesZoneWithAOneSecondFade) {
  start();
  frames(5);
  // Saved in stage 3 ahead of the zone while it plays: the replay lets it play on there.
  saveOnStageThree();
  replay();
  EXPECT_EQ(PersistentMusic::playingClip(), kMusic);
  const std::uint64_t handOver = walkIntoStageThreesZone();
  frames(25);
  EXPECT_EQ(stops(), 0u) << "still fading";
  EXPECT_EQ(PersistentMusic::playingClip(), kMusic);
  frames(30);
  ASSERT_EQ(stops(), 1u);
  EXPECT_EQ(lastFrame(kMusic, "stop"), handOver + 50);
  EXPECT_EQ(PersistentMusic::playingClip(), "");
  EXPECT_TRUE(object("StageMusic").getComponent<engine::AudioSource>()->isPlaying());
  // A replay in stage 3 brings it back no more.
  replay();
  frames(50);
  EXPECT_EQ(plays(), 1u);
  EXPECT_EQ(stops(), 1u);
}

TEST_F(FirstStagesMusic, AReplayIntoItsStagesDuringTheFadeKeepsItPlaying) {
  start();
  frames(5);
  walkIntoStageThreesZone();
  frames(10);
  replay();  // no save: the Kid starts in stage 1 again
  frames(100);
  EXPECT_EQ(plays(), 1u);
  EXPECT_EQ(stops(), 0u);
  EXPECT_EQ(PersistentMusic::playingClip(), kMusic);
}

TEST_F(FirstStagesMusic, BackInItsStagesAfterTheHandOverItStartsAfresh) {
  start();
  frames(5);
  walkIntoStageThreesZone();
  frames(60);
  ASSERT_EQ(stops(), 1u);
  replay();
  EXPECT_EQ(plays(), 2u);
  EXPECT_EQ(PersistentMusic::playingClip(), kMusic);
}

}  // namespace
