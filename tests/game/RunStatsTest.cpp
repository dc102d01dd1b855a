// The window title's figures: deaths of this program run and game time in the game scene.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/app/AppServices.h"
#include "engine/app/WindowLoop.h"
#include "game/GameController.h"
#include "game/RunStats.h"
#include "player/PlayerHealth.h"
#include "tests/game/GameRun.h"

using namespace game_test;

namespace {

// Checks how RunStats formats the window title and how it keeps its counters. The title tests call
// titleFor alone with fixed numbers, no game needed. The Stats tests play stage.json in steps of
// 0.02 s and read the static deaths and playTime, which a replay does not reset, so expected
// values are running totals.
struct TitleCase {
  const char* name;
  int deaths;
  double seconds;
  const char* title;
};

class Title : public ::testing::TestWithParam<TitleCase> {};

// The fraction of a second is dropped, not rounded: 252.99 s is 4 minutes and 12 s, shown as
// 0:04:12. Hours have no leading zero and may grow past one digit. A negative time or NaN shows as
// zero.
TEST_P(Title, ShowsDeathsAndWholeSecondsAsHoursMinutesSeconds) {
  EXPECT_EQ(RunStats::titleFor(GetParam().deaths, GetParam().seconds), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Title,
    ::testing::Values(TitleCase{"Start", 0, 0.0, "Snare - Deaths: 0 - Time: 0:00:00"},
                      TitleCase{"FourMinutes", 3, 252.99, "Snare - Deaths: 3 - Time: 0:04:12"},
                      TitleCase{"OverAnHour", 120, 3661.0, "Snare - Deaths: 120 - Time: 1:01:01"},
                      TitleCase{"ManyHours", 1, 36000.5, "Snare - Deaths: 1 - Time: 10:00:00"},
                      TitleCase{"Negative", 0, -5.0, "Snare - Deaths: 0 - Time: 0:00:00"},
                      TitleCase{"NotANumber", 0, std::numeric_limits<double>::quiet_NaN(),
                                "Snare - Deaths: 0 - Time: 0:00:00"}),
    [](const auto& test) { return std::string(test.param.name); });

class Stats : public GameRun {};

TEST_F(Stats, EachDeathCountsOnceAcrossReplaysAndTheTimeIsGameTime) {
  start("stage.json");
  frames(50);
  EXPECT_NEAR(RunStats::playTime, 1.0, 1e-9);
  EXPECT_EQ(RunStats::deaths, 0);
  press("d");
  // The limit of 200 frames ends the loop even if the Kid never dies; the death count below then
  // fails.
  for (int f = 0; f < 200 && GameController::isGameAlive; ++f) frames(1);
  frames(10);  // the game-over picture shows; still one death
  EXPECT_EQ(RunStats::deaths, 1);
  release("d");
  tap("r");
  frames(5);
  EXPECT_EQ(RunStats::deaths, 1);  // the replay is no death
  // A stop through damage counts too, and the counters outlive the reload.
  kid()->getComponent<PlayerHealth>()->DamagePlayer(10);
  frames(1);
  EXPECT_EQ(RunStats::deaths, 2);
  tap("r");
  frames(1);
  EXPECT_EQ(RunStats::deaths, 2);
  // The engine's frame number runs on through both replays, so this fails if a reload resets
  // playTime or drops a frame from it.
  EXPECT_NEAR(RunStats::playTime, 0.02 * static_cast<double>(engine().time().frame), 1e-9);
}

TEST_F(Stats, TheClockStopsWhileTheGameIsInTheBackground) {
  start("stage.json");
  engine::AppServices& app = *engine().system<engine::AppServices>();
  app.setBackground(true);
  int waits = 0;
  engine::WindowLoopOptions loop;
  loop.frames = 10;
  loop.fixedDt = 0.02;
  loop.paused = [&app] { return app.paused(); };
  loop.waitWhilePaused = [&] {
    // The fifth wait brings the game back to the foreground; without it the loop would stay paused
    // and never reach its 10 frames.
    if (++waits == 5) app.setBackground(false);
  };
  EXPECT_EQ(engine::WindowLoop::run(engine(), loop), 10u);
  EXPECT_EQ(waits, 5);
  EXPECT_NEAR(RunStats::playTime, 0.2, 1e-9);  // the frames played, nothing of the pause
}

TEST_F(Stats, AScriptedRunLeavesTheCountersInTheStateDump) {
  start("stage.json");
  frames(3);
  std::string dump;
  engine::ProgramState::instance().appendFields(dump);
  EXPECT_NE(dump.find("\"RunStats.deaths\":0"), std::string::npos) << dump;
  // The search matches a prefix, so further digits after 0.06 pass too.
  EXPECT_NE(dump.find("\"RunStats.playTime\":0.06"), std::string::npos) << dump;
}

}  // namespace
