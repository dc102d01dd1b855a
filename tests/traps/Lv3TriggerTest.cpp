// The moving figures' stage on a small fixture: each zone fires once and only for the Kid, the
// stage music starts at its zone, the blocking zones shut each other, the moves keep to the
// points as they stood at entry with the two-leg timing, and a newer move laid over an older.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "tests/traps/TrapRun.h"

using namespace traps_test;

namespace {

float distance(engine::Vec3 a, engine::Vec3 b) { return (a - b).magnitude(); }
engine::Vec3 easedOut(engine::Vec3 from, engine::Vec3 to, float fraction) {
  return from + (to - from) * engine::easeValue(engine::Ease::OutQuad, fraction);
}

class FiguresStage : public TrapRun {
 protected:
  engine::Tweens& tw() { return *engine().system<engine::Tweens>(); }
  engine::AudioSource& music() { return *object("StageMusic").getComponent<engine::AudioSource>(); }
  std::size_t musicStarts() const {
    return traced("source", "\"name\":\"StageMusic\",\"action\":\"play\"").size();
  }
  /// Puts the Kid on `at` for three frames and takes it away again.
  void visit(engine::Vec3 at) {
    putKid(at);
    frames(3);
    leave();
  }
};

struct Firing {
  const char* name;
  const char* zone;
  std::vector<std::pair<std::string, int>> sounds;  // every key the stage can play
  std::size_t musicStarts;
};
void PrintTo(const Firing& row, std::ostream* os) { *os << row.name; }

class FiguresZone : public FiguresStage, public ::testing::WithParamInterface<Firing> {};

TEST_P(FiguresZone, IgnoresAStrangerThenFiresOnceForTheKid) {
  const Firing& row = GetParam();
  start("moving_figures.json");
  frames(1);
  const engine::Vec3 at = position(row.zone);

  // Another body in the zone is seen by it and changes nothing, the arming included.
  ASSERT_TRUE(strangerVisits(row.zone));
  for (const auto& [key, count] : row.sounds) EXPECT_EQ(sounds(key), 0) << key;
  EXPECT_EQ(musicStarts(), 0u);
  EXPECT_TRUE(traced("active").empty());
  EXPECT_TRUE(traced("destroy").empty());
  EXPECT_EQ(tw().tweenCount() + tw().timelineCount(), 0u);

  const std::uint64_t entered = enter(row.zone);
  EXPECT_EQ(destroyedFrame(row.zone), entered);
  for (const auto& [key, count] : row.sounds) EXPECT_EQ(sounds(key), count) << key;
  EXPECT_EQ(musicStarts(), row.musicStarts);

  leave();
  visit(at);
  EXPECT_EQ(zoneEntries(row.zone), 1u) << "a second entry found the zone still there";
  for (const auto& [key, count] : row.sounds) EXPECT_EQ(sounds(key), count) << key << " on the second entry";
  EXPECT_EQ(musicStarts(), row.musicStarts);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, FiguresZone,
    ::testing::Values(
        Firing{"Music", "MusicZone", {{"Mossa-Hello", 0}, {"Mossa-Treat", 0}, {"Block", 0}}, 1},
        Firing{"Hello", "HelloZone", {{"Mossa-Hello", 1}, {"Mossa-Treat", 0}, {"Block", 1}}, 0},
        Firing{"LeftBlock", "LeftBlockZone", {{"Mossa-Hello", 0}, {"Mossa-Treat", 0}, {"Block", 1}}, 0},
        Firing{"RightBlock", "RightBlockZone", {{"Mossa-Hello", 0}, {"Mossa-Treat", 0}, {"Block", 1}}, 0},
        Firing{"Group", "GroupZone", {{"Mossa-Hello", 1}, {"Mossa-Treat", 0}, {"Block", 1}}, 0},
        Firing{"Treat", "TreatZone", {{"Mossa-Hello", 0}, {"Mossa-Treat", 1}, {"Block", 1}}, 0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(FiguresStage, StageMusicStartsFromItsBeginningOnceAtItsZoneAndPlaysOnWithoutIt) {
  start("moving_figures.json");
  frames(1);
  EXPECT_FALSE(music().isPlaying());
  const std::uint64_t entered = enter("MusicZone");
  const auto starts = traced("source", "\"name\":\"StageMusic\"");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_NE(starts[0].find("\"action\":\"play\""), std::string::npos);
  EXPECT_EQ(frameOf(starts[0]), entered);
  // Its zone is gone; the music is the scene's and loops on past the clip's end.
  frames(40 * 50);
  EXPECT_FALSE(exists("MusicZone"));
  EXPECT_TRUE(music().isPlaying());
  EXPECT_EQ(musicStarts(), 1u);
}

// A blocking zone and the one it shuts.
struct Block {
  const char* name;
  const char* zone;
  const char* shut;
  const char* point;  // where the figure goes
};
void PrintTo(const Block& row, std::ostream* os) { *os << row.name; }

class BlockingZone : public FiguresStage, public ::testing::WithParamInterface<Block> {};

TEST_P(BlockingZone, ShutsTheOtherZoneInTheFrameOfEntry) {
  const Block& row = GetParam();
  start("moving_figures.json");
  frames(1);
  const engine::Vec3 goal = position(row.point);
  const std::uint64_t entered = enter(row.zone);
  EXPECT_EQ(switchedFrame(row.shut, false), entered);
  leave();
  visit(position(row.shut));
  EXPECT_EQ(zoneEntries(row.shut), 0u);
  EXPECT_EQ(sounds("Block"), 1);
  frames(25);
  EXPECT_NEAR(distance(position("Mossa"), goal), 0.0f, 1e-4f);
  EXPECT_FALSE(object(row.shut).activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Zones, BlockingZone,
    ::testing::Values(Block{"LeftShutsRight", "LeftBlockZone", "RightBlockZone", "LeftPoint"},
                      Block{"RightShutsLeft", "RightBlockZone", "LeftBlockZone", "RightPoint"}),
    [](const auto& test) { return std::string(test.param.name); });

// A zone's move: where the moved object stands how many frames after the entry.
struct Move {
  const char* name;
  const char* zone;
  const char* moved;
  std::vector<std::pair<int, std::string>> stops;  // frames after entry, point reached
  int leavesFirstAt;  // two legs: the frame the second leg sets off (it stands still until then)
};
void PrintTo(const Move& row, std::ostream* os) { *os << row.name; }

class FiguresMove : public FiguresStage, public ::testing::WithParamInterface<Move> {};

TEST_P(FiguresMove, ReachesEachPointOnTimeAsItStoodAtTheEntry) {
  const Move& row = GetParam();
  start("moving_figures.json");
  frames(1);
  enter(row.zone);
  // Every point is moved right after the entry; the move keeps to where they stood.
  std::vector<engine::Vec3> stood;
  for (const auto& [frame, point] : row.stops) {
    stood.push_back(position(point));
    object(point).transform().setPosition(stood.back() + engine::Vec3{7, 7, 0});
  }
  int now = 0;
  for (std::size_t i = 0; i < row.stops.size(); ++i) {
    const auto& [frame, point] = row.stops[i];
    frames(frame - 1 - now);
    EXPECT_GT(distance(position(row.moved), stood[i]), 0.0f) << point << " reached early";
    frames(1);
    now = frame;
    EXPECT_EQ(position(row.moved), stood[i]) << point;
    if (i == 0 && row.leavesFirstAt > 0) {
      frames(row.leavesFirstAt - now);
      now = row.leavesFirstAt;
      EXPECT_EQ(position(row.moved), stood[0]) << "left " << point << " early";
      frames(1);
      ++now;
      EXPECT_GT(distance(position(row.moved), stood[0]), 1e-3f) << "still at " << point;
    }
  }
}

// 50 frames a second: a move of t seconds takes 50 t frames, and the pause 75.
INSTANTIATE_TEST_SUITE_P(
    Moves, FiguresMove,
    ::testing::Values(Move{"HelloInOneSecond", "HelloZone", "Mossa", {{50, "HelloPoint"}}, 0},
                      Move{"LeftBlockInHalfASecond", "LeftBlockZone", "Mossa", {{25, "LeftPoint"}}, 0},
                      Move{"RightBlockInHalfASecond", "RightBlockZone", "Mossa", {{25, "RightPoint"}}, 0},
                      Move{"GroupInTwoLegsOfHalfASecond",
                           "GroupZone",
                           "MossaGroup",
                           {{25, "GroupPoint1"}, {125, "GroupPoint2"}},
                           100},
                      Move{"GroundInTwoLegsOfOneSecond",
                           "TreatZone",
                           "TreatGround",
                           {{50, "TreatPoint1"}, {175, "TreatPoint2"}},
                           125}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(FiguresStage, ANewerMoveLeadsWhileBothRunAndTheOlderEndsOnItsOwnTime) {
  start("moving_figures.json");
  frames(1);
  const engine::Vec3 hello = position("HelloPoint");
  const std::uint64_t helloEnds = enter("HelloZone") + 50;
  frames(10);
  const std::uint64_t entered = enter("LeftBlockZone");
  const engine::Vec3 from = position("Mossa");
  const engine::Vec3 left = position("LeftPoint");
  ASSERT_EQ(tw().tweenCount(), 2u);
  int now = 0;
  for (int k : {1, 12, 24}) {
    frames(k - now);
    now = k;
    EXPECT_NEAR(distance(position("Mossa"), easedOut(from, left, static_cast<float>(k) / 25.0f)), 0.0f, 1e-4f)
        << k << " frames in";
  }
  frames(1);
  EXPECT_NEAR(distance(position("Mossa"), left), 0.0f, 1e-4f);
  EXPECT_EQ(tw().tweenCount(), 1u);
  // The older move was never stopped: it runs to its end and has the last word.
  frames(static_cast<int>(helloEnds - entered) - 25);
  EXPECT_EQ(tw().tweenCount(), 0u);
  EXPECT_NEAR(distance(position("Mossa"), hello), 0.0f, 1e-4f);
}

TEST_F(FiguresStage, AMoveTimeThatIsNoTimeIsNamedOnceAndTheMoveHappensAtOnce) {
  start("moving_figures.json");
  frames(1);
  int said = 0;
  for (const auto& w : engine().log().warnings())
    said += w.find("Lv3Trigger1 on 'StrayZone': moveTime") != std::string::npos ? 1 : 0;
  EXPECT_EQ(said, 1);
  const engine::Vec3 goal = position("StrayPoint");
  enter("StrayZone");
  EXPECT_EQ(position("Stray"), goal);
}

}  // namespace
