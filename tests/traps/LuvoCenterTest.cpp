// The guide figure's stage on a small fixture: which zones fire for whom and how often, the
// pop-out and the flights with their points read at entry, a newer flight laid over an older
// one, the figure sweeping spikes and spinning, and the end scene's timing.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "tests/traps/TrapRun.h"
#include "traps/LuvoCenter.h"

using namespace traps_test;

namespace {

constexpr int kFramesPerSecond = 50;

float distance(engine::Vec3 a, engine::Vec3 b) { return (a - b).magnitude(); }
engine::Vec3 easedOut(engine::Vec3 from, engine::Vec3 to, float fraction) {
  return from + (to - from) * engine::easeValue(engine::Ease::OutQuad, fraction);
}
// The figure's turn about z in degrees, 0 to 360.
float turnOf(engine::Object& o) {
  const float z = std::fmod(o.transform().localEulerAngles().z, 360.0f);
  return z < 0.0f ? z + 360.0f : z;
}
// How far it turned from `before` to `after` degrees, 0 to 360.
float turnedBy(float before, float after) {
  const float d = std::fmod(after - before, 360.0f);
  return d < 0.0f ? d + 360.0f : d;
}

class GuideStage : public TrapRun {
 protected:
  engine::Tweens& tw() { return *engine().system<engine::Tweens>(); }
  void putStranger(engine::Vec3 p) { object("Stranger").transform().setPosition(p); }
  /// Puts the Kid on `at` for three frames and takes it away again.
  void visit(engine::Vec3 at) {
    putKid(at);
    frames(3);
    leave();
  }
};

// What one zone does when it fires.
struct Firing {
  const char* name;
  const char* zone;
  std::vector<std::pair<std::string, int>> sounds;  // every key the stage can play
  bool raisesFlag;
  bool goneAtEntry;         // destroyed in the frame of entry; else disarmed and off a second later
  const char* switchedOff;  // an object switched off in the frame of entry, or ""
};
void PrintTo(const Firing& row, std::ostream* os) { *os << row.name; }

class GuideZone : public GuideStage, public ::testing::WithParamInterface<Firing> {};

TEST_P(GuideZone, IgnoresAStrangerThenFiresOnceForTheKid) {
  const Firing& row = GetParam();
  start("guide.json");
  frames(1);
  const engine::Vec3 at = position(row.zone);

  // Another body in the zone is seen by it and changes nothing, the arming included.
  ASSERT_TRUE(strangerVisits(row.zone));
  for (const auto& [key, count] : row.sounds) EXPECT_EQ(sounds(key), 0) << key;
  EXPECT_FALSE(LuvoCenter::flag);
  EXPECT_TRUE(traced("active").empty());
  EXPECT_TRUE(traced("destroy").empty());
  EXPECT_EQ(tw().tweenCount() + tw().timelineCount(), 0u);

  const std::uint64_t entered = enter(row.zone);
  for (const auto& [key, count] : row.sounds) EXPECT_EQ(sounds(key), count) << key;
  EXPECT_EQ(LuvoCenter::flag, row.raisesFlag);
  if (*row.switchedOff) {
    EXPECT_EQ(switchedFrame(row.switchedOff, false), entered);
  }
  if (row.goneAtEntry) {
    EXPECT_EQ(destroyedFrame(row.zone), entered);
  }

  // Back again while the end scene still runs (and, for the others, after the zone has gone).
  leave();
  visit(at);
  for (const auto& [key, count] : row.sounds) EXPECT_EQ(sounds(key), count) << key << " on the second entry";
  if (row.goneAtEntry) {
    EXPECT_EQ(zoneEntries(row.zone), 1u);
  } else {
    EXPECT_EQ(zoneEntries(row.zone), 2u);
    frames(kFramesPerSecond);
    EXPECT_EQ(switchedFrame(row.zone, false), entered + kFramesPerSecond);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Zones, GuideZone,
    ::testing::Values(
        Firing{"GroundGoes",
               "GroundZone",
               {{"AppleMove", 0}, {"Luvo-Clank", 0}, {"Luvo-Locked", 0}},
               false,
               true,
               "Ground2"},
        Firing{
            "PopOut", "PopZone", {{"AppleMove", 1}, {"Luvo-Clank", 1}, {"Luvo-Locked", 0}}, false, true, ""},
        Firing{"Fly", "FlyZone", {{"AppleMove", 0}, {"Luvo-Clank", 0}, {"Luvo-Locked", 0}}, true, true, ""},
        Firing{"Flight",
               "FlightZone",
               {{"AppleMove", 0}, {"Luvo-Clank", 0}, {"Luvo-Locked", 0}},
               true,
               true,
               ""},
        Firing{"EndScene",
               "EndZone",
               {{"AppleMove", 1}, {"Luvo-Clank", 0}, {"Luvo-Locked", 1}},
               false,
               false,
               ""}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(GuideStage, FigurePopsOutToItsPlaceBesideTheStageInAFifthOfASecond) {
  start("guide.json");
  frames(1);
  const engine::Vec3 place{-0.99f, 0.22f, 0.0f};
  enter("PopZone");
  frames(9);
  EXPECT_GT(distance(object("Luvo").transform().localPosition(), place), 1e-3f);
  frames(1);
  EXPECT_NEAR(distance(object("Luvo").transform().localPosition(), place), 0.0f, 1e-4f);
  EXPECT_NEAR(distance(position("Luvo"), position("Stage2") + place), 0.0f, 1e-4f);
}

// The figure's flights: where it stands how many frames after the entry.
struct Flight {
  const char* name;
  const char* zone;
  std::vector<std::pair<int, std::string>> stops;  // frames after entry, point reached
};
void PrintTo(const Flight& row, std::ostream* os) { *os << row.name; }

class GuideFlight : public GuideStage, public ::testing::WithParamInterface<Flight> {};

TEST_P(GuideFlight, ReachesEachPointOnTimeAsItStoodAtTheEntry) {
  const Flight& row = GetParam();
  start("guide.json");
  frames(1);
  enter(row.zone);
  // Every point is moved right after the entry; the flight keeps to where they stood.
  std::vector<engine::Vec3> stood;
  for (const auto& [frame, point] : row.stops) {
    stood.push_back(position(point));
    object(point).transform().setPosition(stood.back() + engine::Vec3{7, 7, 0});
  }
  int now = 0;
  for (std::size_t i = 0; i < row.stops.size(); ++i) {
    const auto& [frame, point] = row.stops[i];
    frames(frame - 1 - now);
    EXPECT_GT(distance(position("Luvo"), stood[i]), 0.0f) << point << " reached early";
    frames(1);
    now = frame;
    EXPECT_EQ(position("Luvo"), stood[i]) << point;
  }
  EXPECT_TRUE(LuvoCenter::flag);
}

INSTANTIATE_TEST_SUITE_P(Flights, GuideFlight,
                         ::testing::Values(Flight{"ToItsFirstPointInASecond", "FlyZone", {{50, "Pos1"}}},
                                           Flight{
                                               "FourLegsOf2And1And2And2Seconds",
                                               "FlightZone",
                                               {{100, "Pos2"}, {150, "Pos3"}, {250, "Pos4"}, {350, "Pos5"}}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(GuideStage, ALongFlightStartedDuringTheShortOneLeadsAndTheShortOneEndsOnItsOwnTime) {
  start("guide.json");
  frames(1);
  const std::uint64_t shortEnds = enter("FlyZone") + kFramesPerSecond;  // the short flight's own end
  frames(20);
  const std::uint64_t entered = enter("FlightZone");
  // Both run; the long one began where the short one had brought the figure.
  const engine::Vec3 from = position("Luvo");
  const engine::Vec3 pos2 = position("Pos2");
  ASSERT_EQ(tw().tweenCount(), 2u);
  int now = 0;
  for (int k : {1, 10, static_cast<int>(shortEnds - entered) - 1}) {
    frames(k - now);
    now = k;
    EXPECT_NEAR(distance(position("Luvo"), easedOut(from, pos2, static_cast<float>(k) / 100.0f)), 0.0f, 1e-4f)
        << k << " frames in";
    EXPECT_EQ(tw().tweenCount(), 2u) << k << " frames in";
  }
  frames(1);
  EXPECT_EQ(tw().tweenCount(), 1u) << "the short flight did not end by its own time";
  frames(100 - static_cast<int>(shortEnds - entered));
  EXPECT_NEAR(distance(position("Luvo"), pos2), 0.0f, 1e-4f);
}

TEST_F(GuideStage, TheFigureSweepsASpikeBeforeItSpinsAndLeavesOtherThingsBe) {
  start("guide.json");
  frames(1);
  object("LooseSpike").transform().setPosition(position("Luvo"));
  putStranger(position("Luvo") + engine::Vec3{0.3f, 0, 0});
  for (int i = 0; i < 5 && exists("LooseSpike"); ++i) frames(1);
  EXPECT_FALSE(exists("LooseSpike"));
  EXPECT_TRUE(exists("Stranger"));
  EXPECT_FALSE(LuvoCenter::flag);
  EXPECT_EQ(turnOf(object("Luvo")), 0.0f);
}

TEST_F(GuideStage, TheFlightSweepsItsPathAndTheFigureSpinsOnAfterItUntilTheReplay) {
  start("guide.json");
  frames(1);
  enter("FlightZone");
  frames(350);
  EXPECT_FALSE(exists("PathSpike"));
  EXPECT_FALSE(exists("PathSpikeHurt"));
  EXPECT_TRUE(exists("PathHazard")) << "only spikes tagged Spike are swept";
  ASSERT_NEAR(distance(position("Luvo"), position("Pos5")), 0.0f, 1e-4f);

  // Twenty degrees each physics step, long after the flight: one step a frame of 0.02 s, two
  // in a frame of 0.04 s.
  engine::Object& luvo = object("Luvo");
  float before = turnOf(luvo);
  frames(1);
  EXPECT_NEAR(turnedBy(before, turnOf(luvo)), 20.0f, 1e-2f);
  before = turnOf(luvo);
  engine().step(0.04);
  EXPECT_NEAR(turnedBy(before, turnOf(luvo)), 40.0f, 1e-2f);

  press("r");
  frames(1);
  release("r");
  frames(2);
  EXPECT_FALSE(LuvoCenter::flag);
  EXPECT_EQ(turnOf(object("Luvo")), 0.0f);
  EXPECT_TRUE(exists("FlightZone"));
  EXPECT_TRUE(exists("PathSpike"));
}

TEST_F(GuideStage, EndSceneMovesTheWayOnAndTheWallLongBeforeTheGroundHasFadedAndGone) {
  start("guide.json");
  frames(1);
  const engine::Vec3 groundAt = position("CenterGround");
  const std::uint64_t entered = enter("EndZone");
  auto local = [&](const char* name) { return object(name).transform().localPosition(); };
  auto alpha = [&] { return object("CenterGround").getComponent<engine::SpriteRenderer>()->alpha(); };

  frames(4);
  EXPECT_GT(distance(local("Wall"), {12.5f, 6, 0}), 1e-3f);
  frames(1);
  EXPECT_NEAR(distance(local("Wall"), {12.5f, 6, 0}), 0.0f, 1e-4f);
  EXPECT_GT(distance(local("WayOn"), {12.44f, -1.52f, 0}), 1e-3f);
  frames(5);
  EXPECT_NEAR(distance(local("WayOn"), {12.44f, -1.52f, 0}), 0.0f, 1e-4f);

  // The ground only fades: it stands in its place, solid, until a second after the entry.
  EXPECT_GT(alpha(), 0.0f);
  EXPECT_LT(alpha(), 1.0f);
  frames(39);
  EXPECT_GT(alpha(), 0.0f);
  EXPECT_TRUE(object("CenterGround").activeSelf());
  EXPECT_TRUE(object("CenterGround").getComponent<engine::Collider2D>()->isActiveAndEnabled());
  EXPECT_EQ(position("CenterGround"), groundAt);
  frames(1);
  EXPECT_EQ(alpha(), 0.0f);
  EXPECT_EQ(switchedFrame("CenterGround", false), entered + kFramesPerSecond);
  EXPECT_EQ(switchedFrame("EndZone", false), entered + kFramesPerSecond);
}

}  // namespace
