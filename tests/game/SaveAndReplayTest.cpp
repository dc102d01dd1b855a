// Save points and the replay on a small stage with two save points: what a save stores, when a
// press saves, and what a replay keeps and clears.
#include <gtest/gtest.h>

#include <string>

#include "bosses/BossBullets.h"
#include "bosses/GenDanMuBullet.h"
#include "bosses/NiuRouMian.h"
#include "bosses/TibboCenter.h"
#include "engine/core/ProgramState.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/CameraFollow.h"
#include "game/GameController.h"
#include "player/HealthBar.h"
#include "tests/game/GameRun.h"
#include "traps/LuvoCenter.h"

using namespace game_test;

namespace {

class SaveReplay : public GameRun {
 protected:
  /// The stage, with the Kid settled in save point A's zone.
  void startStage() {
    start("stage.json");
    frames(3);
  }
  int saveLines() {
    int n = 0;
    for (const auto& l : engine().log().lines()) n += l == "已保存" ? 1 : 0;
    return n;
  }
  engine::Vec3 rig() { return object("Camera").transform().position(); }
  /// Runs right until the Kid's x passes `x` (or it dies on the way), then stops.
  void runTo(float x) {
    press("d");
    for (int f = 0; f < 200 && kid() && kidPosition().x < x; ++f) frames(1);
    release("d");
    frames(2);
  }
  void expectNear(engine::Vec3 a, engine::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
  }
};

TEST_F(SaveReplay, APressInTheZoneStoresTheKidsExactPositionAndTheStagesCamera) {
  startStage();
  runTo(1.0f);  // still inside A's zone (x -2 to 2), away from the scene's start
  const engine::Vec3 at = kidPosition();
  tap("z");
  EXPECT_EQ(saveLines(), 1);
  EXPECT_TRUE(GameController::hasSavedGame);
  EXPECT_EQ(GameController::playerStartPoint, at);
  EXPECT_EQ(GameController::camPos, (engine::Vec3{0, 10, 0}));
  EXPECT_EQ(traced("log").size(), 1u);
  // The save point flashes.
  frames(1);
  EXPECT_EQ(object("SaveA").getComponent<engine::Animator>()->currentState(), "Saving");
}

TEST_F(SaveReplay, OutsideEveryZoneAPressDoesNothing) {
  startStage();
  runTo(4.0f);  // between A (to x 2) and B (from x 7)
  tap("z");
  tap("j");
  EXPECT_EQ(saveLines(), 0);
  EXPECT_FALSE(GameController::hasSavedGame);
  EXPECT_EQ(GameController::camPos, (engine::Vec3{0, -150, 0}));
  frames(1);
  EXPECT_EQ(object("SaveA").getComponent<engine::Animator>()->currentState(), "Idle");
}

TEST_F(SaveReplay, AHeldKeySavesOnceAndEachNewPressSavesAgain) {
  startStage();
  press("z");
  frames(20);
  EXPECT_EQ(saveLines(), 1);
  release("z");
  frames(1);
  const engine::Vec3 first = GameController::playerStartPoint;
  runTo(1.0f);
  tap("j");  // J saves as Z does
  EXPECT_EQ(saveLines(), 2);
  EXPECT_NE(GameController::playerStartPoint, first);  // the second press overwrote the first
  EXPECT_EQ(GameController::playerStartPoint, kidPosition());
}

TEST_F(SaveReplay, ReplayWithoutASaveStartsFromTheScenesStartAndTheFirstCameraPoint) {
  startStage();
  runTo(5.0f);
  GameController::screenResolution = 4;
  GameController::isFullScreen = false;
  HealthBar::HealthCurrent = 2;
  tap("r");
  EXPECT_EQ(traced("scene").size(), 2u);
  frames(1);
  // Its place in the scene, not where it was (the floor's skin lifts it a little).
  EXPECT_NEAR(kidPosition().x, 0.0f, 1e-4f);
  EXPECT_NEAR(kidPosition().y, 0.45f, 0.02f);
  expectNear(rig(), {0, -150, 0});
  EXPECT_TRUE(GameController::isGameAlive);
  EXPECT_FALSE(GameController::hasSavedGame);
  EXPECT_EQ(GameController::playerTransform.get(), kid());
  // What a replay does not name keeps its value.
  EXPECT_EQ(GameController::screenResolution, 4);
  EXPECT_FALSE(GameController::isFullScreen);
  EXPECT_EQ(HealthBar::HealthCurrent, 2);
}

// R pressed in the very frame the Kid dies: the kill lands after the replay's steps, but the
// reloaded scene must still start alive, or the new Kid would stand frozen until a second R.
TEST_F(SaveReplay, AReplayInTheFrameOfADeathStillStartsTheReloadedSceneAlive) {
  startStage();
  // First find the frame in which the run into the spike kills.
  press("d");
  int deathFrame = 0;
  for (int f = 0; f < 300 && GameController::isGameAlive; ++f, ++deathFrame) frames(1);
  release("d");
  ASSERT_FALSE(GameController::isGameAlive);
  tap("r");
  frames(3);
  ASSERT_TRUE(GameController::isGameAlive);
  // The same run again, with R going down at the start of that frame.
  press("d");
  frames(deathFrame - 1);
  ASSERT_TRUE(GameController::isGameAlive);
  press("r");
  frames(1);  // the replay's steps, then the kill, then the reload
  release("r");
  release("d");
  frames(1);
  ASSERT_NE(kid(), nullptr);
  EXPECT_TRUE(GameController::isGameAlive);
  const float x = kidPosition().x;
  tap("d", 10);
  EXPECT_GT(kidPosition().x, x);  // and it moves
}

TEST_F(SaveReplay, SaveDieReplayStartsTheKidAtTheSaveAndTheCameraOnItsPoint) {
  startStage();
  runTo(1.0f);
  tap("z");
  const engine::Vec3 saved = GameController::playerStartPoint;
  runTo(25.0f);  // into the spike at x = 20
  ASSERT_FALSE(GameController::isGameAlive);
  ASSERT_EQ(kid(), nullptr);
  tap("r");
  frames(1);
  ASSERT_NE(kid(), nullptr);
  EXPECT_TRUE(GameController::isGameAlive);
  expectNear(kidPosition(), saved);
  expectNear(rig(), {0, 10, 0});
  const auto& follow = *object("Camera").getComponent<CameraFollow>();
  EXPECT_EQ(follow.minPosition, (engine::Vec2{0, 10}));
  EXPECT_EQ(follow.maxPosition, (engine::Vec2{0, 10}));
  EXPECT_EQ(GameController::playerTransform.get(), kid());
  EXPECT_FALSE(object("GameOver").activeSelf());
}

TEST_F(SaveReplay, SavingAtAThenAtBReplaysAtB) {
  startStage();
  tap("z");
  runTo(8.0f);  // into B's zone (x 7 to 9)
  tap("z");
  const engine::Vec3 atB = GameController::playerStartPoint;
  EXPECT_EQ(saveLines(), 2);
  EXPECT_EQ(GameController::camPos, (engine::Vec3{50, 10, 0}));
  runTo(11.0f);
  tap("r");
  frames(1);
  expectNear(kidPosition(), atB);
  expectNear(rig(), {50, 10, 0});
}

TEST_F(SaveReplay, ReplayClearsTheBossFlagsAndStopsEveryTweenWithoutCompletingIt) {
  startStage();
  GenDanMuBullet::canMove = true;
  BossBullets::canShoot = true;
  LuvoCenter::flag = true;
  GameController::CenterGodEyeCanBomb = true;
  bool fired = false;
  engine::Timeline tl = engine::tweens().timeline();
  tl.insertCallback(0.1, [&fired] { fired = true; });
  frames(1);
  tap("r");
  EXPECT_FALSE(GenDanMuBullet::canMove);
  EXPECT_FALSE(BossBullets::canShoot);
  EXPECT_FALSE(LuvoCenter::flag);
  EXPECT_FALSE(GameController::CenterGodEyeCanBomb);
  frames(20);
  EXPECT_FALSE(fired);
  EXPECT_EQ(engine::tweens().timelineCount(), 0u);
}

// What a new boss would add: the replay puts back whatever is marked for it where it is
// registered, and nothing that is not.
bool newBossRaised = false;
int newBossRounds = 3;
bool newBossSeen = false;

TEST_F(SaveReplay, AReplayPutsBackEveryEntryMarkedForItAndKeepsTheOthers) {
  using Scope = engine::ProgramState::Scope;
  auto& state = engine::ProgramState::instance();
  state.addBool("NewBoss.raised", &newBossRaised, Scope::Replay);
  state.addInt("NewBoss.rounds", &newBossRounds, Scope::Replay);
  state.addBool("NewBoss.seen", &newBossSeen);
  startStage();
  newBossRaised = true;
  newBossRounds = 0;
  newBossSeen = true;
  TibboCenter::canBoom = true;  // the spawners' start flags are kept across a replay
  NiuRouMian::canBoom = true;
  tap("r");
  EXPECT_EQ(traced("scene").size(), 2u);
  EXPECT_FALSE(newBossRaised);
  EXPECT_EQ(newBossRounds, 3);
  EXPECT_TRUE(newBossSeen);
  EXPECT_TRUE(TibboCenter::canBoom);
  EXPECT_TRUE(NiuRouMian::canBoom);
}

TEST_F(SaveReplay, AHeldReplayKeyReplaysOnce) {
  startStage();
  press("r");
  frames(30);
  EXPECT_EQ(traced("scene").size(), 2u);  // the first load and one replay
  release("r");
  frames(1);
  tap("r");
  EXPECT_EQ(traced("scene").size(), 3u);
}

TEST_F(SaveReplay, ReplayWhileAliveRestartsAsAfterADeath) {
  startStage();
  tap("z");
  const engine::Vec3 saved = GameController::playerStartPoint;
  runTo(5.0f);
  ASSERT_TRUE(GameController::isGameAlive);
  tap("r");
  frames(1);
  expectNear(kidPosition(), saved);
}

// Both quit keys end the program, with the Kid alive or dead.
class QuitKeys : public SaveReplay, public ::testing::WithParamInterface<std::tuple<const char*, bool>> {};

TEST_P(QuitKeys, EndTheProgram) {
  startStage();
  const auto [key, dead] = GetParam();
  if (dead) {
    runTo(25.0f);
    ASSERT_TRUE(object("GameOver").activeSelf());
  }
  tap(key);
  EXPECT_TRUE(engine().quitRequested());
  EXPECT_EQ(traced("quit").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Keys, QuitKeys,
                         ::testing::Combine(::testing::Values("t", "escape"), ::testing::Bool()),
                         [](const auto& test) {
                           return std::string(std::get<0>(test.param)) +
                                  (std::get<1>(test.param) ? "Dead" : "Alive");
                         });

}  // namespace

// The overlay's note: the keys that save while the Kid stands in a save point (named from the
// action map), "Saved" for a moment after a save, nothing elsewhere.
TEST_F(SaveReplay, ThePromptNamesTheSaveKeysInsideASavePointAndConfirmsASave) {
  startStage();
  auto& note = *object("SavePrompt").getComponent<engine::Text>();
  const auto shown = [&] { return note.enabled() ? note.text : std::string("(hidden)"); };
  EXPECT_EQ(shown(), "Z / J: save");
  tap("z");
  frames(1);
  EXPECT_EQ(shown(), "Saved");
  frames(30);  // the fixture shows it for 0.5 s
  EXPECT_EQ(shown(), "Z / J: save");
  runTo(4.5f);  // out of A's zone, before B's
  EXPECT_EQ(shown(), "(hidden)");
  tap("z");  // no save point holds the Kid: no save, no note
  frames(1);
  EXPECT_EQ(shown(), "(hidden)");
  runTo(8.0f);
  EXPECT_EQ(shown(), "Z / J: save");
}
