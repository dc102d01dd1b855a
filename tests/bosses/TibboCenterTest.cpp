// The bomb figure: its zone, the barrage's count, growth, timing and end, the repeating
// "Block", a flag raised twice, two figures and one flag, and the full-screen picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bosses/TibboCenter.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/bosses/SpawnerRun.h"

using namespace boss_test;

namespace {

class BombFigure : public SpawnerRun {
 protected:
  void startField() {
    startBosses("spawners.json");
    frames(2);
  }
  TibboCenter& center() { return *object("Center").getComponent<TibboCenter>(); }
  /// Raises the flag and runs until the figure is gone (at most `limit` frames); returns the
  /// frame in which the flag was found.
  int runBarrage(int limit = 400) {
    const int first = frameNow();
    TibboCenter::canBoom = true;
    for (int f = 0; f < limit && engine().scene().find("Center"); ++f) frames(1);
    return first;
  }
};

struct Count {
  int bombs;
  int pops;     // "Tibbo-Pop" heard: one at the start and one per growth
  float scale;  // the figure's size when its last bomb left
};

class BombCount : public BombFigure, public ::testing::WithParamInterface<Count> {};

// It doubles just before the 17th bomb and again just before the 33rd, only when that bomb is
// really thrown; every bomb leaves from the same point whatever the size.
TEST_P(BombCount, ThrowsTheCountAndGrowsAtThe17thAnd33rd) {
  const Count c = GetParam();
  startField();
  center().bombQuantity = c.bombs;
  center().intervalTime = 0.04f;
  float lastScale = 1.0f;
  TibboCenter::canBoom = true;
  for (int f = 0; f < 200 && engine().scene().find("Center"); ++f) {
    lastScale = object("Center").transform().localScale().x;
    frames(1);
  }
  ASSERT_EQ(engine().scene().find("Center"), nullptr);
  const auto spawns = events("spawn", "Bomb");
  EXPECT_EQ(static_cast<int>(spawns.size()), std::max(0, c.bombs));
  for (const auto& s : spawns) EXPECT_NE(s.line.find("\"x\":4,\"y\":3"), std::string::npos) << s.line;
  EXPECT_EQ(sounds("Tibbo-Pop"), c.pops);
  EXPECT_EQ(sounds("Tibbo-Cleared"), 1);
  EXPECT_FLOAT_EQ(lastScale, c.scale);
  // The end: both grounds and the picture on, the second ground left alone.
  EXPECT_TRUE(object("AirGround1").activeSelf());
  EXPECT_FALSE(object("AirGround2").activeSelf());
  EXPECT_TRUE(object("AirGround3").activeSelf());
  EXPECT_TRUE(object("TibboPicture").activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Counts, BombCount,
                         ::testing::Values(Count{0, 1, 1}, Count{-3, 1, 1}, Count{1, 1, 1}, Count{16, 1, 1},
                                           Count{17, 2, 2}, Count{32, 2, 2}, Count{33, 3, 4},
                                           Count{40, 3, 4}),
                         [](const auto& test) {
                           const int n = test.param.bombs;
                           return n < 0 ? "Minus" + std::to_string(-n) : "Bombs" + std::to_string(n);
                         });

TEST_F(BombFigure, TheFirstFrameHearsPopThrowsThenBlock) {
  startField();
  const int first = runBarrage();
  const std::vector<std::string> want{"sound Tibbo-Pop", "spawn Bomb", "sound Block"};
  EXPECT_EQ(frameStory(first), want);
  EXPECT_FALSE(TibboCenter::canBoom);
}

TEST_F(BombFigure, WithNoBombsTheEndComesInTheSameFrame) {
  startField();
  center().bombQuantity = 0;
  const int first = runBarrage();
  const std::vector<std::string> want{
      "sound Tibbo-Pop",        "sound Tibbo-Cleared", "active AirGround1 on", "active AirGround3 on",
      "active TibboPicture on", "sound Block",         "destroy Center"};
  EXPECT_EQ(frameStory(first), want);
}

// Bombs every 0.3 s, ten of them: the end is one interval after the last bomb, and "Block"
// keeps its own 0.8 s beat until then.
TEST_F(BombFigure, TheBarrageEndsOneIntervalAfterItsLastBombAndBlockTicksEvery08) {
  startField();
  center().bombQuantity = 10;
  center().intervalTime = 0.3f;
  runBarrage();
  const auto spawns = events("spawn", "Bomb");
  ASSERT_EQ(spawns.size(), 10u);
  const double t0 = spawns.front().t;
  for (std::size_t n = 0; n < spawns.size(); ++n)
    EXPECT_NEAR(spawns[n].t - t0, 0.3 * static_cast<double>(n), 1e-6) << "bomb " << n;
  const auto cleared = events("sound", "Tibbo-Cleared");
  ASSERT_EQ(cleared.size(), 1u);
  EXPECT_NEAR(cleared[0].t - spawns.back().t, 0.3, 1e-6);
  const auto blocks = events("sound", "Block");
  ASSERT_EQ(blocks.size(), 4u);  // 0, 0.8, 1.6, 2.4; the figure is gone at 3.0
  for (std::size_t n = 0; n < blocks.size(); ++n)
    EXPECT_NEAR(blocks[n].t - t0, 0.8 * static_cast<double>(n), 1e-6);
  // Nothing of it goes on after the figure is gone.
  frames(100);
  EXPECT_EQ(events("sound", "Block").size(), 4u);
}

TEST_F(BombFigure, EachBombRisesAtExactlyItsSpeedAndDriftsAtMostAFractionAside) {
  startField();
  center().bombQuantity = 30;
  center().intervalTime = 0.02f;
  TibboCenter::canBoom = true;
  frames(31);
  int seen = 0;
  bool left = false, right = false;
  for (const auto& o : engine().scene().objects()) {
    if (o->name() != "Bomb") continue;
    const engine::Vec2 v = o->getComponent<engine::Rigidbody2D>()->velocity();
    EXPECT_FLOAT_EQ(v.y, 10.0f);
    EXPECT_LE(std::abs(v.x), 4.5f);
    left = left || v.x < 0;
    right = right || v.x > 0;
    ++seen;
  }
  EXPECT_EQ(seen, 30);
  EXPECT_TRUE(left && right) << "the sideways share is drawn, both ways";
}

TEST_F(BombFigure, OnlyTheKidSetsTheZoneOffAndOnlyOnce) {
  startField();
  // Something else in the zone: a moving crate.
  engine::Object& crate = engine().scene().createObject("Crate");
  crate.transform().setPosition({-3, 1, 0});
  crate.addComponent<engine::Rigidbody2D>().bodyType = engine::BodyType::Kinematic;
  crate.addComponent<engine::BoxCollider2D>();
  engine().scene().finishBuild();
  frames(3);
  EXPECT_TRUE(events("spawn", "Bomb").empty());
  ASSERT_NE(engine().scene().find("TibboZone"), nullptr);

  press("d");
  for (int f = 0; f < 100 && events("spawn", "Bomb").empty(); ++f) frames(1);
  release("d");
  ASSERT_EQ(events("spawn", "Bomb").size(), 1u);
  // The zone fired, went, and the figure found the flag in the same frame.
  EXPECT_EQ(events("destroy", "TibboZone").size(), 1u);
  EXPECT_EQ(events("destroy", "TibboZone")[0].frame, events("spawn", "Bomb")[0].frame);
  EXPECT_FALSE(TibboCenter::canBoom);
}

// A flag raised while the figure works starts a second pair of routines beside the first; the
// first barrage to end removes the figure and so ends both.
TEST_F(BombFigure, AFlagRaisedAgainRunsASecondBarrageUntilTheFirstEnds) {
  startField();
  center().bombQuantity = 4;
  TibboCenter::canBoom = true;
  frames(13);  // 0.26 s in
  TibboCenter::canBoom = true;
  for (int f = 0; f < 300 && engine().scene().find("Center"); ++f) frames(1);
  const auto spawns = events("spawn", "Bomb");
  ASSERT_EQ(spawns.size(), 8u);  // 0, .5, 1, 1.5 and .26, .76, 1.26, 1.76; the end at 2.0
  EXPECT_NEAR(spawns[1].t - spawns[0].t, 0.26, 1e-6);
  EXPECT_EQ(sounds("Tibbo-Pop"), 2);
  EXPECT_EQ(sounds("Tibbo-Cleared"), 1);
  EXPECT_EQ(sounds("Block"), 6);  // 0, .8, 1.6 from each pair
  EXPECT_NEAR(events("sound", "Tibbo-Cleared")[0].t - spawns[0].t, 2.0, 1e-6);
}

TEST_F(BombFigure, OfTwoFiguresOnlyTheFirstToLookSeesTheFlag) {
  startField();
  object("Center2").setActive(true);
  frames(1);
  TibboCenter::canBoom = true;
  frames(30);
  for (const auto& s : events("spawn", "Bomb"))
    EXPECT_NE(s.line.find("\"x\":4,"), std::string::npos) << s.line;
  EXPECT_FALSE(TibboCenter::canBoom);
  EXPECT_EQ(sounds("Tibbo-Pop"), 1);
}

TEST_F(BombFigure, ThePictureGoesTwoSecondsAfterItIsSwitchedOn) {
  startField();
  center().bombQuantity = 2;
  runBarrage();
  const auto on = events("active", "TibboPicture");
  ASSERT_EQ(on.size(), 1u);
  frames(120);
  const auto gone = events("destroy", "TibboPicture");
  ASSERT_EQ(gone.size(), 1u);
  // Its clock starts with its Start, in the first frame after the barrage switched it on.
  EXPECT_NEAR(gone[0].t - (on[0].t + 0.02), 2.0, 1e-6);
}

}  // namespace

namespace {

// The game's two bombs: each is a hazard that kills the Kid it lands on, and falls away through
// the floor and expires rather than piling up.
class GameBombs : public SpawnerRun, public ::testing::WithParamInterface<const char*> {};

TEST_P(GameBombs, KillsTheKidItTouchesAndExpires) {
  startBosses("game_templates.json");
  frames(2);
  object(GetParam()).setActive(true);
  frames(1);
  // The Kid stands where the bomb comes down.
  liveKid().transform().setPosition({0, 0.45f, 0});
  TibboCenter::canBoom = true;
  frames(3);
  EXPECT_EQ(kid(), nullptr) << "the bomb's touch kills";
  EXPECT_EQ(sounds("Death"), 1);
  ASSERT_EQ(events("spawn").size(), 1u);
  const std::string name = events("spawn")[0].what;
  frames(300);
  EXPECT_EQ(engine().scene().find(name), nullptr) << name << " should have expired";
  EXPECT_EQ(events("destroy", name).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Templates, GameBombs, ::testing::Values("RoundFigure", "SpikyFigure"));

}  // namespace
