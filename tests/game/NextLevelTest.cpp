// Stage exits and the finish on a cut-down pair of stages: the exit moves the Kid and the view
// in one frame and the view then stays; the stage trace; a replay after an exit without a save
// there; the finish banner once, and the run's counters stopping there.
#include <gtest/gtest.h>

#include <string>

#include "game/CameraFollow.h"
#include "game/GameController.h"
#include "game/RunStats.h"
#include "player/PlayerHealth.h"
#include "tests/game/GameRun.h"

using namespace game_test;

namespace {

const engine::Vec3 kStage2Entry{-11.26f, -194.57f, 0};
const engine::Vec3 kStage2Camera{0, -200, 0};

class Transitions : public GameRun {
 protected:
  void startStages() {
    start("transitions.json");
    frames(3);
  }
  engine::Object& rig() { return object("Camera"); }
  CameraFollow& follow() { return *rig().getComponent<CameraFollow>(); }
  /// Runs right, one frame at a time, until `done` holds (at most 4 s).
  template <class F>
  int runRightUntil(F done) {
    press("d");
    int f = 0;
    for (; f < 200 && !done(); ++f) frames(1);
    release("d");
    return f;
  }
};

TEST_F(Transitions, TheExitPutsKidAndViewOnTheNextStageInTheSameFrame) {
  startStages();
  const int f = runRightUntil([&] { return kidPosition().y < -180.0f; });
  ASSERT_LT(f, 200) << "the Kid never reached the exit";
  // The frame the Kid moved is the frame the view moved: no glide, no frame of delay.
  EXPECT_NEAR(kidPosition().x, kStage2Entry.x, 1e-4f);
  EXPECT_NEAR(kidPosition().y, kStage2Entry.y, 1e-4f);
  EXPECT_EQ(rig().transform().position(), kStage2Camera);
  EXPECT_EQ(follow().minPosition, kStage2Camera.xy());
  EXPECT_EQ(follow().maxPosition, kStage2Camera.xy());
  // The Kid keeps running: its velocity was left alone.
  EXPECT_GT(kidVelocity().x, 5.0f);

  // Running about the new stage does not move the view.
  press("d");
  frames(30);
  release("d");
  EXPECT_GT(kidPosition().x, kStage2Entry.x + 2.0f);
  EXPECT_NEAR(rig().transform().position().x, 0.0f, 1e-6f);
  EXPECT_NEAR(rig().transform().position().y, -200.0f, 1e-6f);
  // Nothing was saved.
  EXPECT_FALSE(GameController::hasSavedGame);
}

TEST_F(Transitions, TheTraceNamesEachStageTheViewMovesTo) {
  startStages();
  ASSERT_EQ(traced("stage").size(), 1u);
  EXPECT_NE(traced("stage")[0].find("\"index\":1"), std::string::npos) << traced("stage")[0];
  runRightUntil([&] { return kidPosition().y < -180.0f; });
  frames(10);
  ASSERT_EQ(traced("stage").size(), 2u);
  EXPECT_NE(traced("stage")[1].find("\"index\":2"), std::string::npos) << traced("stage")[1];
}

TEST_F(Transitions, AReplayAfterAnExitWithoutASaveStartsFromTheOldStart) {
  startStages();
  const engine::Vec3 start = kidPosition();
  runRightUntil([&] { return kidPosition().y < -180.0f; });
  frames(5);
  tap("r");
  frames(3);
  EXPECT_NEAR(kidPosition().x, start.x, 1e-3f);
  EXPECT_NEAR(kidPosition().y, start.y, 0.05f);
  EXPECT_EQ(rig().transform().position(), (engine::Vec3{0, -150, 0}));
}

TEST_F(Transitions, TheFinishShowsTheBannerOnceAndGoes) {
  startStages();
  ASSERT_FALSE(object("Congrats").activeSelf());
  runRightUntil([&] { return kidPosition().x > 1.0f; });
  EXPECT_TRUE(object("Congrats").activeSelf());
  EXPECT_EQ(engine().scene().find("Finish"), nullptr);
  // Back through the place and on again: nothing more happens.
  press("a");
  frames(40);
  release("a");
  runRightUntil([&] { return kidPosition().x > 1.0f; });
  int bannerOn = 0;
  for (const auto& l : traced("active"))
    bannerOn += l.find("\"name\":\"Congrats\",\"on\":true") != std::string::npos;
  EXPECT_EQ(bannerOn, 1);
  EXPECT_TRUE(object("Congrats").activeSelf());
}

TEST_F(Transitions, TheRunsCountersStandStillFromTheBanner) {
  startStages();
  runRightUntil([&] { return kidPosition().x > 1.0f; });
  ASSERT_TRUE(RunStats::finished);
  const double time = RunStats::playTime;
  // Neither more play nor a death counts once the game is over.
  frames(20);
  kid()->getComponent<PlayerHealth>()->DamagePlayer(10);
  frames(5);
  EXPECT_FALSE(GameController::isGameAlive);
  EXPECT_EQ(RunStats::deaths, 0);
  EXPECT_EQ(RunStats::playTime, time);
}

}  // namespace
