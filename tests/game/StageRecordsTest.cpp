// Best times per stage: a faster clear replaces the stored time, a slower one does not, and the
// fewest deaths are judged on their own; a clear is the way out to the next stage, timed from the
// entry with the deaths in between; the card on entering a stage.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/app/SettingsStore.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/RunStats.h"
#include "game/StageRecords.h"
#include "player/PlayerHealth.h"
#include "tests/game/GameRun.h"

using namespace game_test;

namespace {

TEST(StageBest, EachOfTimeAndDeathsIsReplacedOnlyByABetterClear) {
  struct Case {
    const char* what;
    std::optional<float> storedSeconds;
    std::optional<float> storedDeaths;
    double seconds;
    int deaths;
    float wantSeconds;
    float wantDeaths;
  } cases[] = {
      {"a first clear is the best", {}, {}, 41.5, 2, 41.5f, 2},
      {"faster and fewer: both replaced", 50.0f, 3.0f, 41.5, 2, 41.5f, 2},
      {"slower with fewer deaths: deaths only", 30.0f, 3.0f, 41.5, 2, 30.0f, 2},
      {"faster with more deaths: time only", 50.0f, 1.0f, 41.5, 2, 41.5f, 1},
      {"slower and more: nothing", 30.0f, 1.0f, 41.5, 2, 30.0f, 1},
      {"an equal clear changes nothing", 41.5f, 2.0f, 41.5, 2, 41.5f, 2},
      {"a stored value edited to nonsense counts as none", -4.0f, -1.0f, 41.5, 2, 41.5f, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Log log;
    log.setQuiet(true);
    engine::SettingsStore settings(log);
    settings.setPath("");
    if (c.storedSeconds) settings.set("best.stage3.seconds", *c.storedSeconds);
    if (c.storedDeaths) settings.set("best.stage3.deaths", *c.storedDeaths);
    StageRecords::offer(settings, 3, c.seconds, c.deaths);
    EXPECT_EQ(settings.get("best.stage3.seconds"), c.wantSeconds);
    EXPECT_EQ(settings.get("best.stage3.deaths"), c.wantDeaths);
    // Other stages and the whole game keep their own keys.
    EXPECT_FALSE(settings.has("best.stage2.seconds"));
    EXPECT_FALSE(settings.has("best.game.seconds"));
  }
}

TEST(StageBest, CardAndRecordLinesSayTheBest) {
  using B = StageRecords::Best;
  struct Case {
    int stage;
    B best;
    const char* card;
    const char* line;
  } cases[] = {
      {3, {41.9, 2}, "Stage 3 - best 0:41 - fewest deaths 2", "Stage 3   0:41   2 deaths"},
      {1, {}, "Stage 1 - no clear yet", "Stage 1   -"},
      {7, {3723.0, 1}, "Stage 7 - best 1:02:03 - fewest deaths 1", "Stage 7   1:02:03   1 death"},
      {2, {605.0, 0}, "Stage 2 - best 10:05 - fewest deaths 0", "Stage 2   10:05   0 deaths"},
      {0, {1234.0, 40}, "Stage 0 - best 20:34 - fewest deaths 40", "Whole game   20:34   40 deaths"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StageRecords::cardText(c.stage, c.best), c.card);
    EXPECT_EQ(StageRecords::recordLine(c.stage, c.best), c.line);
  }
}

class StageClears : public GameRun {
 protected:
  engine::SettingsStore& settings() { return *engine().system<engine::SettingsStore>(); }
  /// Puts the Kid past the fixture's finish zone, which lies on the way to the exit.
  void pastFinish() {
    frames(1);
    liveKid().transform().setPosition({2.0f, -153.55f, 0.0f});
    frames(1);
  }
  void runRightUntil(float belowY) {
    press("d");
    for (int f = 0; f < 200 && kid() && kidPosition().y > belowY; ++f) frames(1);
    release("d");
  }
};

TEST_F(StageClears, TheExitIsAClearTimedFromTheEntryWithTheDeathsBetween) {
  start("transitions.json");
  // A stored time no run can beat, and more deaths than this run has.
  settings().set("best.stage1.seconds", 0.5f);
  settings().set("best.stage1.deaths", 5.0f);
  frames(3);
  ASSERT_EQ(StageRecords::currentStage, 1);
  // A death and a replay: the clock of the stage runs on, and the death is the stage's.
  kid()->getComponent<PlayerHealth>()->DamagePlayer(10);
  frames(5);
  tap("r");
  frames(3);
  ASSERT_EQ(RunStats::deaths, 1);
  pastFinish();
  runRightUntil(-180.0f);
  ASSERT_EQ(StageRecords::currentStage, 2);
  ASSERT_EQ(StageRecords::clears.count(1), 1u);
  const double clear = StageRecords::clears.at(1);
  EXPECT_NEAR(clear, RunStats::playTime, 0.03);            // entered at the very start
  EXPECT_EQ(settings().get("best.stage1.seconds"), 0.5f);  // slower: kept
  EXPECT_EQ(settings().get("best.stage1.deaths"), 1.0f);   // fewer: replaced
  EXPECT_EQ(StageRecords::furthest, 2);

  // Back to stage 1 by a replay: a new entry, whose clear is timed from there, with no deaths.
  tap("r");
  frames(3);
  ASSERT_EQ(StageRecords::currentStage, 1);
  const double entered = RunStats::playTime;
  EXPECT_NEAR(StageRecords::enteredAt, entered, 0.1);  // at the reload, a few frames back
  pastFinish();
  runRightUntil(-180.0f);
  EXPECT_EQ(settings().get("best.stage1.deaths"), 0.0f);
  EXPECT_LT(StageRecords::clears.at(1), clear);  // the run keeps its fastest clear
}

TEST_F(StageClears, TheCardShowsTheStagesBestOnEntryForAFewSeconds) {
  start();
  settings().set("best.stage1.seconds", 41.9f);
  settings().set("best.stage1.deaths", 2.0f);
  frames(2);
  auto& text = *object("StageCardText").getComponent<engine::Text>();
  EXPECT_TRUE(text.enabled());
  EXPECT_EQ(text.text, "Stage 1 - best 0:41 - fewest deaths 2");
  frames(140);
  EXPECT_TRUE(text.enabled());
  frames(20);
  EXPECT_FALSE(text.enabled());
  // A replay in the same stage is no new entry: no card.
  tap("r");
  frames(3);
  EXPECT_FALSE(object("StageCardText").getComponent<engine::Text>()->enabled());
}

}  // namespace
