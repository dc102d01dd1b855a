// The spike rain on a small field: every slide and copy of the timeline on its time, with the
// targets of the slides fixed at the entry and the Kid checked at each copy; a later slide of a
// spike taking over from an earlier one; the replay cutting the rain short; the zone firing
// once and only for the Kid; and a zone with nothing set.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "bosses/Lv4Trigger1.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "tests/traps/TrapRun.h"

using namespace traps_test;

namespace {

constexpr int kFps = 50;
constexpr int kSpikes = 12;
// Frames from the entry to the end of the run: past the way on at 34 s.
constexpr int kRunFrames = 35 * kFps;

int framesFor(double seconds) { return static_cast<int>(std::lround(seconds * kFps)); }
std::string spikeName(int i) { return "Spike" + std::to_string(i); }

// One slide of the choreography as the fixture's durations make it (3, 1.5 and 4 s).
struct Slide {
  double at;
  int spike;
  const char* point;
  double seconds;
};
const Slide kSlides[] = {
    {1.0, 1, "Pos2", 3.0},    {1.0, 2, "Pos1", 3.0},    {3.0, 1, "Pos1", 3.0},   {3.0, 2, "Pos2", 3.0},
    {5.0, 3, "Pos3", 1.5},    {5.0, 4, "Pos4", 1.5},    {5.0, 5, "Pos5", 1.5},   {5.0, 6, "Pos6", 1.5},
    {5.0, 7, "Pos7", 1.5},    {6.0, 3, "Pos31", 4.0},   {7.5, 4, "Pos41", 4.0},  {9.0, 5, "Pos51", 4.0},
    {10.5, 6, "Pos61", 4.0},  {12.0, 7, "Pos71", 4.0},  {13.0, 8, "Pos3", 1.5},  {13.0, 9, "Pos4", 1.5},
    {13.0, 10, "Pos5", 1.5},  {13.0, 11, "Pos6", 1.5},  {13.0, 12, "Pos7", 1.5}, {14.0, 12, "Pos71", 4.0},
    {15.5, 11, "Pos61", 4.0}, {17.0, 10, "Pos51", 4.0}, {18.5, 9, "Pos41", 4.0}, {20.0, 8, "Pos31", 4.0},
};
const char* const kPoints[] = {"Pos1", "Pos2",  "Pos3",  "Pos4",  "Pos5",  "Pos6",
                               "Pos7", "Pos31", "Pos41", "Pos51", "Pos61", "Pos71"};

class SpikeRain : public TrapRun {
 protected:
  /// Loads the field and walks the Kid into the rain zone; the entry's frame is entry_.
  void startRain() {
    start("../bosses/spike_rain.json");
    frames(1);
    entry_ = enter("RainZone");
    ran_ = 0;
  }
  /// Runs until the frame `seconds` after the entry has run.
  void runTo(double seconds) {
    const int until = framesFor(seconds);
    for (; ran_ < until; ++ran_) frames(1);
  }
  /// Frames after the entry of a trace line.
  int sinceEntry(const std::string& line) const {
    return static_cast<int>(frameOf(line)) - static_cast<int>(entry_);
  }
  /// Frames after the entry at which copies named `name` were made, and where.
  std::vector<int> copies(const std::string& name, std::vector<engine::Vec3>* at = nullptr) const {
    std::vector<int> out;
    for (const auto& l : traced("spawn", "\"name\":\"" + name + "\"")) {
      out.push_back(sinceEntry(l));
      if (at) at->push_back({number(l, "x"), number(l, "y"), 0});
    }
    return out;
  }
  static float number(const std::string& line, const std::string& key) {
    return std::stof(line.substr(line.find("\"" + key + "\":") + key.size() + 3));
  }
  engine::Tweens& tw() { return *engine().system<engine::Tweens>(); }
  std::array<engine::Vec3, kSpikes> spikes() {
    std::array<engine::Vec3, kSpikes> out;
    for (int i = 0; i < kSpikes; ++i) out[i] = position(spikeName(i + 1));
    return out;
  }
  /// Puts the fixture's hazard on the Kid, so that it dies in the next frame.
  void killKidNextFrame() { object("Hazard").transform().setPosition(position("Kid")); }

  std::uint64_t entry_ = 0;
  int ran_ = 0;  // frames run since the entry
};

float distance(engine::Vec3 a, engine::Vec3 b) { return (a - b).magnitude(); }

// A death (or none) and the copies it leaves: the spike copies once a second from 22 s, the
// exits from 28 s, each while the Kid lives.
struct Death {
  const char* name;
  std::optional<double> at;    // seconds after the entry
  std::vector<double> spikes;  // when spike copies are made
  std::vector<double> exits;   // when exit copies are made
};
void PrintTo(const Death& row, std::ostream* os) { *os << row.name; }

class SpikeRainRun : public SpikeRain, public ::testing::WithParamInterface<Death> {};

// The whole rain, recorded frame by frame. Right after the entry every point is moved away and
// the spawn point once, at 21 s: the slides keep to the points as they stood at the entry, the
// copies appear where the spawn point stands at their time.
TEST_P(SpikeRainRun, EveryEntryOnItsTimeWithTargetsFromTheEntryAndTheKidCheckedAtEachCopy) {
  const Death& row = GetParam();
  startRain();
  std::map<std::string, engine::Vec3> stood;
  for (const char* p : kPoints) {
    stood[p] = position(p);
    object(p).transform().setPosition(stood[p] + engine::Vec3{7, -7, 0});
  }
  EXPECT_FALSE(exists("RainZone")) << "the zone goes in the frame of the entry";
  EXPECT_EQ(tw().timelineCount(), 1u);

  // positions[k]: the spikes after the k-th frame from the entry (0: the entry's own frame).
  std::vector<std::array<engine::Vec3, kSpikes>> positions{spikes()};
  const engine::Vec3 spawnAt{30, 9, 0};
  for (int k = 1; k <= kRunFrames; ++k) {
    if (k == framesFor(21.0)) object("AttackPos").transform().setPosition(spawnAt);
    if (row.at && k == framesFor(*row.at)) killKidNextFrame();
    runTo(k / static_cast<double>(kFps));
    positions.push_back(spikes());
  }

  if (row.at) {
    const auto death = traced("sound", "\"key\":\"Death\"");
    ASSERT_EQ(death.size(), 1u);
    EXPECT_EQ(sinceEntry(death[0]), framesFor(*row.at));
    EXPECT_FALSE(exists("Kid"));
  } else {
    EXPECT_TRUE(exists("Kid"));
  }

  // Copies: on their seconds, at the spawn point as it stood then, never turned.
  std::vector<int> wantSpikes, wantExits;
  for (double t : row.spikes) wantSpikes.push_back(framesFor(t));
  for (double t : row.exits) wantExits.push_back(framesFor(t));
  std::vector<engine::Vec3> spikeAt, exitAt;
  EXPECT_EQ(copies("ThrownSpike", &spikeAt), wantSpikes);
  EXPECT_EQ(copies("FlyingExit", &exitAt), wantExits);
  for (const auto& p : spikeAt) EXPECT_EQ(p, spawnAt);
  for (const auto& p : exitAt) EXPECT_EQ(p, spawnAt);
  EXPECT_EQ(traced("spawn").size(), row.spikes.size() + row.exits.size()) << "nothing else is made";
  for (const auto& o : engine().scene().objects())
    if (o->name() == "ThrownSpike" || o->name() == "FlyingExit") {
      EXPECT_EQ(o->transform().rotation(), engine::Quat::identity()) << o->name();
    }

  // The way on opens at 34 s, Kid or no Kid, and that is the timeline's last entry.
  const auto way = traced("active", "\"name\":\"WayOn\"");
  ASSERT_EQ(way.size(), 1u);
  EXPECT_NE(way[0].find("\"on\":true"), std::string::npos);
  EXPECT_EQ(sinceEntry(way[0]), framesFor(34.0));
  EXPECT_EQ(tw().timelineCount(), 0u);
  EXPECT_EQ(tw().tweenCount(), 0u);

  // Slides: each spike stands still until its first slide; while a slide is its newest it
  // follows it (ease-out, from where the spike stood when it began, to the target as it stood
  // at the entry); a later slide takes over from there; after the last it stays.
  for (int s = 1; s <= kSpikes; ++s) {
    std::vector<const Slide*> mine;
    for (const Slide& sl : kSlides)
      if (sl.spike == s) mine.push_back(&sl);
    ASSERT_FALSE(mine.empty());
    const int first = framesFor(mine.front()->at);
    for (int k = 0; k <= first; ++k)
      ASSERT_EQ(positions[k][s - 1], positions[0][s - 1]) << spikeName(s) << " moved early, frame " << k;
    for (std::size_t i = 0; i < mine.size(); ++i) {
      const Slide& sl = *mine[i];
      const int from = framesFor(sl.at);
      const int length = framesFor(sl.seconds);
      const int until = i + 1 < mine.size() ? framesFor(mine[i + 1]->at) : kRunFrames;
      const engine::Vec3 start = positions[from][s - 1];
      const engine::Vec3 goal = stood[sl.point];
      EXPECT_GT(distance(start, goal), 0.5f) << spikeName(s) << " starts off its target " << sl.point;
      for (int k = from + 1; k <= until; ++k) {
        const float f = std::min(1.0f, static_cast<float>(k - from) / static_cast<float>(length));
        const engine::Vec3 want = start + (goal - start) * engine::easeValue(engine::Ease::OutQuad, f);
        ASSERT_LT(distance(positions[k][s - 1], want), 1e-4f)
            << spikeName(s) << " to " << sl.point << ", " << (k - from) << " frames into the slide at "
            << sl.at;
      }
      if (from + length <= until) {
        EXPECT_EQ(positions[from + length][s - 1], goal) << spikeName(s) << " on " << sl.point;
      }
    }
  }
  EXPECT_EQ(sounds("Block"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Deaths, SpikeRainRun,
    ::testing::Values(Death{"KidLives", std::nullopt, {22, 23, 24, 25, 26}, {28, 29, 30, 31, 32}},
                      // Dies with spike8's last slide (20 to 24 s) under way: the slide goes on.
                      Death{"KidDiesAt23_5", 23.5, {22, 23}, {}},
                      Death{"KidDiesAt29_5", 29.5, {22, 23, 24, 25, 26}, {28, 29}},
                      Death{"KidDiesBeforeTheCopies", 21.0, {}, {}}),
    [](const auto& test) { return std::string(test.param.name); });

// spike1 is two thirds of the way to pos2 when its slide back starts at 3 s: from then on it
// heads for pos1 from there, and the first slide's end at 4 s changes nothing.
TEST_F(SpikeRain, ALaterSlideTakesOverFromWhereTheSpikeIs) {
  startRain();
  const engine::Vec3 pos1 = position("Pos1");
  const engine::Vec3 pos2 = position("Pos2");
  const engine::Vec3 home = position("Spike1");
  runTo(3.0);
  const engine::Vec3 at3 = position("Spike1");
  const float along = engine::easeValue(engine::Ease::OutQuad, 2.0f / 3.0f);
  EXPECT_LT(distance(at3, home + (pos2 - home) * along), 1e-4f);
  for (double t : {3.02, 4.0, 4.02, 5.0}) {
    runTo(t);
    const float f = static_cast<float>((t - 3.0) / 3.0);
    EXPECT_LT(distance(position("Spike1"), at3 + (pos1 - at3) * engine::easeValue(engine::Ease::OutQuad, f)),
              1e-4f)
        << "at " << t << " s";
  }
  runTo(6.0);
  EXPECT_EQ(position("Spike1"), pos1);
  runTo(8.0);
  EXPECT_EQ(position("Spike1"), pos1) << "nothing pulls it back to pos2";
}

TEST_F(SpikeRain, AReplayAt10SecondsEndsTheRainAndTheReloadedZoneWorksAgain) {
  startRain();
  std::map<std::string, engine::Vec3> scene;
  for (int i = 1; i <= kSpikes; ++i) scene[spikeName(i)] = position(spikeName(i));
  runTo(10.0 - 1.0 / kFps);
  press("r");
  runTo(10.0);
  release("r");
  runTo(10.2);
  ASSERT_EQ(traced("scene").size(), 2u) << "the replay reloaded the field";
  EXPECT_EQ(tw().timelineCount(), 0u);
  EXPECT_EQ(tw().tweenCount(), 0u);
  ASSERT_TRUE(exists("RainZone")) << "a fresh zone";
  // Nothing of the old rain comes: not the slides, not the copies, not the way on.
  runTo(36.0);
  for (const auto& [name, p] : scene) EXPECT_EQ(position(name), p) << name;
  EXPECT_TRUE(traced("spawn").empty());
  EXPECT_TRUE(traced("active", "\"name\":\"WayOn\"").empty());
  EXPECT_FALSE(object("WayOn").activeSelf());

  // The fresh zone starts a fresh rain: spike1 sets off 1 s after the new entry.
  entry_ = enter("RainZone");
  ran_ = 0;
  EXPECT_EQ(tw().timelineCount(), 1u);
  runTo(1.0);
  EXPECT_EQ(position("Spike1"), scene["Spike1"]);
  runTo(1.1);
  EXPECT_GT(distance(position("Spike1"), scene["Spike1"]), 0.1f);
  runTo(22.0);
  EXPECT_EQ(copies("ThrownSpike"), std::vector<int>{framesFor(22.0)});
}

TEST_F(SpikeRain, TheZoneIgnoresOthersAndFiresOnceForTheKid) {
  start("../bosses/spike_rain.json");
  frames(1);
  ASSERT_TRUE(strangerVisits("RainZone"));
  EXPECT_TRUE(exists("RainZone"));
  EXPECT_EQ(tw().timelineCount(), 0u);
  const engine::Vec3 at = position("RainZone");
  const std::uint64_t entered = enter("RainZone");
  EXPECT_EQ(destroyedFrame("RainZone"), entered);
  leave();
  putKid(at);
  frames(3);
  leave();
  EXPECT_EQ(zoneEntries("RainZone"), 1u);
  EXPECT_EQ(tw().timelineCount(), 1u) << "one rain only";
}

// The timeline keeps the component's state for exactly as long as it runs.
TEST_F(SpikeRain, TheZonesStateLivesUntilTheWayOnOpens) {
  start("../bosses/spike_rain.json");
  frames(1);
  std::weak_ptr<engine::Component> state = object("RainZone").getComponent<Lv4Trigger1>()->weak_from_this();
  entry_ = enter("RainZone");
  ran_ = 0;
  runTo(33.98);
  EXPECT_FALSE(state.expired());
  runTo(34.0);
  EXPECT_TRUE(object("WayOn").activeSelf());
  runTo(34.1);
  EXPECT_TRUE(state.expired());
}

// A zone with nothing set names every field it left out, each once, and its rain passes harmlessly.
TEST_F(SpikeRain, AZoneWithNothingSetIsNamedOnceAndRunsEmpty) {
  start("../bosses/spike_rain.json");
  frames(1);
  std::vector<std::string> said;
  for (const auto& w : engine().log().warnings())
    if (w.find("Lv4Trigger1 on 'BareZone'") != std::string::npos) said.push_back(w);
  // One warning for each field left out, none twice.
  EXPECT_EQ(std::set<std::string>(said.begin(), said.end()).size(), said.size());
  for (const char* field :
       {"spike1", "spike12", "pos71", "spikePrefeb", "nextLevelPrefeb", "nextLevelEnter", "attackPos"})
    EXPECT_TRUE(std::any_of(said.begin(), said.end(), [&](const std::string& w) {
      return w.find(field) != std::string::npos;
    })) << field;
  for (const auto& w : engine().log().warnings())
    EXPECT_EQ(w.find("RainZone"), std::string::npos) << "the full zone is not named: " << w;
  entry_ = enter("BareZone");
  ran_ = 0;
  runTo(35.0);
  EXPECT_TRUE(traced("spawn").empty());
  EXPECT_EQ(tw().timelineCount(), 0u);
  EXPECT_TRUE(exists("Kid"));
}

}  // namespace
