// The triggered movers on a small fixture: the run to the marker and what each member does on
// arrival, which members fire every time and which once, the name plate's slide, and scene
// mistakes that must not stop the game.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "bosses/NiuRouMian.h"
#include "engine/core/Engine.h"
#include "game/GameController.h"
#include "tests/traps/TrapRun.h"
#include "traps/EnemyApple.h"

using namespace traps_test;

namespace {

float distance(engine::Vec3 a, engine::Vec3 b) { return (a - b).magnitude(); }

// Speed 4, marker 2 units away: 25 frames of 0.02 s from the frame that springs the trap.
constexpr int kFramesToArrive = 25;

struct Arrival {
  const char* name;
  const char* zone;   // where the Kid goes
  const char* mover;  // what runs to the marker
  const char* marker;
  const char* group;  // removed on arrival, or "" when the mover stays
  bool zoneGoes;      // the zone removes itself on arrival
};
// Failures name the row.
void PrintTo(const Arrival& row, std::ostream* os) { *os << row.name; }

class MoverArrival : public TrapRun, public ::testing::WithParamInterface<Arrival> {};

TEST_P(MoverArrival, ArrivesInHalfASecondExactlyOnTheMarker) {
  const Arrival& row = GetParam();
  start("movers.json");
  frames(1);
  const engine::Vec3 goal = position(row.marker);
  const std::uint64_t sprung = enter(row.zone);
  ASSERT_GT(sprung, 0u);

  // One frame short: one step of 0.08 units still to go, nothing removed yet.
  frames(kFramesToArrive - 2);
  EXPECT_NEAR(distance(position(row.mover), goal), 0.08f, 1e-4f);
  EXPECT_TRUE(exists(row.zone));
  EXPECT_FALSE(NiuRouMian::canBoom);

  frames(1);
  const std::uint64_t arrival = sprung + kFramesToArrive - 1;
  if (*row.group) {
    EXPECT_EQ(destroyedFrame(row.group), arrival);
    EXPECT_FALSE(exists(row.mover));
  } else {
    EXPECT_EQ(position(row.mover), goal) << "not exactly on the marker";
  }
  if (row.zoneGoes) {
    EXPECT_FALSE(exists(row.zone));
  } else if (!*row.group) {
    // A mover that stays keeps following its marker.
    engine::Object& marker = object(row.marker);
    marker.transform().setPosition(goal + engine::Vec3{0.05f, 0, 0});
    frames(1);
    EXPECT_EQ(position(row.mover), goal + engine::Vec3(0.05f, 0, 0));
  }
  EXPECT_EQ(NiuRouMian::canBoom, std::string(row.zone) == "BigSlideZone");
}

INSTANTIATE_TEST_SUITE_P(
    Movers, MoverArrival,
    ::testing::Values(
        Arrival{"AppleStays", "Apple", "Apple", "AppleMark", "", false},
        Arrival{"AppleTakesItsGroup", "AppleGone", "AppleGone", "AppleGoneMark", "AppleGoneTrap", false},
        Arrival{"SpikeTakesItsGroup", "Spike", "Spike", "SpikeMark", "SpikeTrap", false},
        Arrival{"TibboStays", "Tibbo", "Tibbo", "TibboMark", "", false},
        Arrival{"SlideStaysZoneGoes", "SlideZone", "Slider", "SlideMark", "", true},
        Arrival{"SlideTakesItsGroup", "SlideGoneZone", "SlideGone", "SlideGoneMark", "SlideGoneTrap", true},
        Arrival{"BigSlideRaisesTheSpawnerFlag", "BigSlideZone", "BigSlider", "BigSlideMark", "", true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(TrapRun, AFruitDroppingOnTheKidKillsItAndAReplayHangsItBackInItsTree) {
  start("apple_road.json");
  frames(2);
  const engine::Vec3 hanging = position("Apple");
  // Walk in under the fruit and stop there.
  press("d");
  for (int i = 0; i < 100 && position("Kid").x < 2.8f; ++i) frames(1);
  release("d");
  ASSERT_EQ(sounds("AppleMove"), 1);
  for (int i = 0; i < 50 && exists("Kid"); ++i) frames(1);
  EXPECT_FALSE(exists("Kid"));
  EXPECT_FALSE(GameController::isGameAlive);
  EXPECT_EQ(sounds("Death"), 1);

  press("r");
  frames(1);
  release("r");
  frames(1);
  ASSERT_TRUE(exists("Kid"));
  EXPECT_TRUE(GameController::isGameAlive);
  EXPECT_EQ(position("Apple"), hanging);
  EXPECT_FALSE(object("Apple").getComponent<EnemyApple>()->canMove);
  EXPECT_TRUE(object("Leaves").activeSelf());
}

TEST_F(TrapRun, SpringingSwitchesTheTrapObjectOffOnlyForTheMoversThatSitOnIt) {
  start("movers.json");
  frames(1);
  const std::uint64_t apple = enter("Apple");
  EXPECT_EQ(switchedFrame("AppleLeaves", false), apple);
  leave();
  const std::uint64_t tibbo = enter("Tibbo");
  EXPECT_EQ(switchedFrame("TibboHole", false), tibbo);
  leave();
  enter("SlideZone");
  // The zone switches nothing off: a slide is sprung by its zone alone.
  EXPECT_EQ(traced("active").size(), 2u);
}

// Which members sound on every entry of the Kid and which only on the first.
struct Repeat {
  const char* name;
  const char* fixture;
  const char* zone;
  int waitBetween;  // frames between the two visits (a mover may arrive in between)
  std::vector<std::pair<std::string, int>> sounds;
};
// Failures name the row.
void PrintTo(const Repeat& row, std::ostream* os) { *os << row.name; }

class EnteredTwice : public TrapRun, public ::testing::WithParamInterface<Repeat> {
 protected:
  // Puts the Kid on the zone (or where it last was, once it has gone) for three frames.
  void visit(const std::string& zone, engine::Vec3& lastSeen) {
    if (exists(zone)) lastSeen = position(zone);
    putKid(lastSeen);
    frames(3);
    leave();
  }
};

TEST_P(EnteredTwice, SoundsAsOftenAsTheMemberFires) {
  const Repeat& row = GetParam();
  start(row.fixture);
  frames(1);
  engine::Vec3 lastSeen;
  visit(row.zone, lastSeen);
  frames(row.waitBetween);
  visit(row.zone, lastSeen);
  for (const auto& [key, count] : row.sounds) EXPECT_EQ(sounds(key), count) << key;
}

INSTANTIATE_TEST_SUITE_P(
    Members, EnteredTwice,
    ::testing::Values(
        Repeat{"AppleBeforeArrival", "movers.json", "Apple", 0, {{"AppleMove", 2}}},
        Repeat{"AppleAfterArrival", "movers.json", "Apple", 40, {{"AppleMove", 2}}},
        Repeat{"Spike", "movers.json", "Spike", 0, {{"AppleMove", 2}}},
        Repeat{"TibboOnce", "movers.json", "Tibbo", 0, {{"Tibbo-Hello", 1}, {"AppleMove", 1}}},
        Repeat{"SlideBeforeArrival", "movers.json", "SlideZone", 0, {{"AppleMove", 2}}},
        Repeat{"BigSlideBeforeArrival", "movers.json", "BigSlideZone", 0, {{"AppleBigMove", 2}}},
        Repeat{"PlateOnce", "movers.json", "PlateZone", 0, {{"AppleMove", 1}}},
        Repeat{"ClankingRowEveryTime", "switches.json", "ClankRow", 0, {{"AppleMove", 2}}},
        Repeat{"SlideAwayOnce", "switches.json", "SlideAwayZone", 0, {{"AppleMove", 1}}},
        Repeat{"StretchOnce", "switches.json", "Stretcher", 0, {{"AppleMove", 1}, {"Tibbo-Entrance", 1}}},
        Repeat{"SwitchOnce", "switches.json", "Switch", 0, {{"物品消失", 1}}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(TrapRun, NamePlateSlidesLinearlyOntoItsPlaceInAFifthOfASecondAndTheZoneGoesAtOnce) {
  start("movers.json");
  frames(1);
  const engine::Vec3 from = position("Plate");
  const engine::Vec3 goal = position("PlatePos");
  const std::uint64_t entered = enter("PlateZone");
  EXPECT_EQ(destroyedFrame("PlateZone"), entered);
  EXPECT_EQ(sounds("AppleMove"), 1);
  // The slide begins in the frame of the entry; half way after 0.1 s, linear.
  frames(5);
  EXPECT_NEAR(distance(position("Plate"), from + (goal - from) * 0.5f), 0.0f, 1e-4f);
  frames(4);
  EXPECT_GT(distance(position("Plate"), goal), 0.0f);
  frames(1);
  EXPECT_EQ(position("Plate"), goal);
  // Moving the place afterwards changes nothing: it was read at the entry.
  object("PlatePos").transform().setPosition(goal + engine::Vec3{1, 0, 0});
  frames(5);
  EXPECT_EQ(position("Plate"), goal);
}

TEST_F(TrapRun, AMoverWithoutItsGroupOrMarkerIsNamedOnceAndTheGameGoesOn) {
  start("movers.json");
  frames(1);
  const auto& warnings = engine().log().warnings();
  auto saying = [&](const std::string& part) {
    int n = 0;
    for (const auto& w : warnings) n += w.find(part) != std::string::npos ? 1 : 0;
    return n;
  };
  EXPECT_EQ(saying("'BlankApple': moveToPos is not set"), 1);
  EXPECT_EQ(saying("'BlankApple': triggerOB is not set"), 1);

  // Sprung, the blank one sounds but has nowhere to go.
  const engine::Vec3 blank = position("BlankApple");
  enter("BlankApple");
  frames(30);
  EXPECT_EQ(position("BlankApple"), blank);
  leave();

  // The lone one arrives and, having no group, goes alone.
  const std::uint64_t sprung = enter("LoneApple");
  frames(kFramesToArrive);
  EXPECT_EQ(destroyedFrame("LoneApple"), sprung + kFramesToArrive - 1);
  EXPECT_EQ(saying("'LoneApple' has no group object"), 1);
  EXPECT_TRUE(exists("LoneMark"));
  EXPECT_EQ(sounds("AppleMove"), 2);
}

}  // namespace
