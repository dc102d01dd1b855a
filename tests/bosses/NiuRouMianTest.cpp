// The slime spawner: its barrage and the way on it opens, its start flag, which waits for a
// spawner across a replay, and the game's own slime, which lands, patrols and expires.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bosses/NiuRouMian.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/bosses/SpawnerRun.h"

using namespace boss_test;

namespace {

class SlimeSpawner : public SpawnerRun {
 protected:
  void startField() {
    startBosses("spawners.json");
    frames(2);
  }
  NiuRouMian& spawner() { return *object("SlimeSpawner").getComponent<NiuRouMian>(); }
  void switchOn() {
    object("SlimeSpawner").setActive(true);
    frames(1);
  }
};

TEST_F(SlimeSpawner, ThrowsItsSlimesThenOpensTheWayOnAndGoes) {
  startField();
  switchOn();
  const int first = frameNow();
  NiuRouMian::canBoom = true;
  frames(1);
  // No pop at the start: the first slime, then "Block".
  const std::vector<std::string> want{"spawn Slime", "sound Block"};
  EXPECT_EQ(frameStory(first), want);
  for (const auto& o : engine().scene().objects())
    if (o->name() == "Slime") {
      const engine::Vec2 v = o->getComponent<engine::Rigidbody2D>()->velocity();
      EXPECT_FLOAT_EQ(v.y, 8.0f);
      EXPECT_LE(std::abs(v.x), 0.45f * 8.0f);
    }
  for (int f = 0; f < 200 && engine().scene().find("SlimeSpawner"); ++f) frames(1);
  const auto spawns = events("spawn", "Slime");
  ASSERT_EQ(spawns.size(), 4u);
  for (std::size_t n = 0; n < spawns.size(); ++n)
    EXPECT_NEAR(spawns[n].t - spawns[0].t, 0.3 * static_cast<double>(n), 1e-6);
  const auto way = events("active", "WayOn");
  ASSERT_EQ(way.size(), 1u);
  EXPECT_NEAR(way[0].t - spawns.back().t, 0.3, 1e-6);
  EXPECT_TRUE(object("WayOn").activeSelf());
  EXPECT_EQ(sounds("Tibbo-Pop"), 0);
  EXPECT_EQ(sounds("Block"), 2);  // 0 and 0.8; gone at 1.2
}

TEST_F(SlimeSpawner, WithNoSlimesTheWayOnOpensAtOnce) {
  startField();
  switchOn();
  spawner().slimeQuantity = 0;
  const int first = frameNow();
  NiuRouMian::canBoom = true;
  frames(1);
  const std::vector<std::string> want{"active WayOn on", "sound Block", "destroy SlimeSpawner"};
  EXPECT_EQ(frameStory(first), want);
}

// Raised while no spawner is switched on, the flag waits, through a replay too, and the next
// spawner to come on starts in its first frame.
TEST_F(SlimeSpawner, AFlagWithNoSpawnerWaitsAcrossAReplay) {
  startField();
  NiuRouMian::canBoom = true;
  frames(10);
  EXPECT_TRUE(NiuRouMian::canBoom);
  tap("r");
  frames(3);
  ASSERT_EQ(events("scene").size(), 2u) << "the replay reloaded the scene";
  EXPECT_TRUE(NiuRouMian::canBoom);
  EXPECT_TRUE(events("spawn", "Slime").empty());
  object("SlimeSpawner").setActive(true);
  const int first = frameNow();
  frames(1);
  EXPECT_FALSE(NiuRouMian::canBoom);
  ASSERT_EQ(events("spawn", "Slime").size(), 1u);
  EXPECT_EQ(events("spawn", "Slime")[0].frame, first);
}

}  // namespace

namespace {

// The game's own slime (templates/Slime.json), one of it thrown over a floor whose top is y 0.
class GameSlime : public SpawnerRun {
 protected:
  static constexpr float kSpot = 1.2f;        // the spots' distance either side of the box
  static constexpr float kWalkerY = 0.4167f;  // the walker's centre over the floor it stands on
  // Bodies rest this far apart (the physics' contact skin), a hair above the floor.
  static constexpr float kSkin = 0.02f;

  void throwOne() {
    startBosses("game_templates.json");
    frames(2);
    object("SlimeSpawner").setActive(true);
    frames(1);
    NiuRouMian::canBoom = true;
    frames(1);
  }
  engine::Object& box() { return object("Slime"); }
  engine::Object& walker() { return object("Walker"); }
  /// Runs frames until the thrown box rests on the floor; false if it never does.
  bool land() {
    for (int f = 0; f < 200; ++f) {
      frames(1);
      const engine::Vec2 v = box().getComponent<engine::Rigidbody2D>()->velocity();
      if (box().transform().position().y < 0.3f && v.magnitude() < 1e-3f) return true;
    }
    return false;
  }
  /// The walker's x relative to the box.
  float offset() { return walker().transform().position().x - box().transform().position().x; }
};

// The box comes down and stays; the walker on it goes to the right spot, stands, turns and
// walks to the left one, facing the way it walks, on the floor all the while; the whole slime
// goes at its destroyTime.
TEST_F(GameSlime, LandsPatrolsAroundWhereItLandedAndExpires) {
  throwOne();
  const auto thrown = events("spawn", "Slime");
  ASSERT_EQ(thrown.size(), 1u);
  ASSERT_TRUE(land());
  const float landedX = box().transform().position().x;
  EXPECT_NEAR(box().transform().position().y, 0.25f, kSkin) << "the box rests on the floor";

  float lo = 0, hi = 0;
  int turns = 0, pauseAtLeft = 0;
  bool facedRight = walker().transform().right().x > 0;
  float last = offset();
  for (int f = 0; f < 400; ++f) {
    frames(1);
    if (!engine().scene().find("Slime")) break;
    const float at = offset();
    EXPECT_NEAR(box().transform().position().x, landedX, 1e-4f) << "the box stays where it landed";
    EXPECT_NEAR(walker().transform().position().y, kWalkerY, kSkin) << "the walker stays on the floor";
    const bool facesRight = walker().transform().right().x > 0;
    if (at > last + 1e-5f) {
      EXPECT_TRUE(facesRight) << "walking right at " << at;
    } else if (at < last - 1e-5f) {
      EXPECT_FALSE(facesRight) << "walking left at " << at;
    }
    if (facesRight != facedRight) ++turns;
    if (!facesRight && std::abs(at + kSpot) < 0.1f) ++pauseAtLeft;
    lo = std::min(lo, at);
    hi = std::max(hi, at);
    facedRight = facesRight;
    last = at;
  }
  EXPECT_NEAR(lo, -kSpot, 1e-4f);
  EXPECT_NEAR(hi, kSpot, 1e-4f);
  EXPECT_GE(turns, 2) << "about at the right spot, then at the left";
  // Within 0.1 of the left spot for the 0.5 s pause plus the last few steps in.
  EXPECT_GE(pauseAtLeft, 25);
  EXPECT_LE(pauseAtLeft, 25 + 5);
  const auto gone = events("destroy", "Slime");
  ASSERT_EQ(gone.size(), 1u);
  EXPECT_NEAR(gone[0].t - thrown[0].t, 6.0, 0.02 + 1e-6);
  EXPECT_EQ(engine().scene().find("Walker"), nullptr) << "the walker goes with it";
}

// The box is not there for the Kid: dropped onto it while the walker is away at a spot, the Kid
// passes through to the floor, unhurt. The walker coming back is what kills.
TEST_F(GameSlime, OnlyTheWalkerMeetsTheKid) {
  throwOne();
  ASSERT_TRUE(land());
  for (int f = 0; f < 300 && std::abs(offset() + kSpot) > 1e-4f; ++f) frames(1);
  ASSERT_NEAR(offset(), -kSpot, 1e-4f) << "the walker stands at the left spot";
  const engine::Vec3 b = box().transform().position();
  liveKid().transform().setPosition({b.x + 0.3f, 2.0f, 0});
  frames(25);
  ASSERT_NE(kid(), nullptr) << "the box hurts nobody";
  EXPECT_NEAR(kidPosition().y, 0.45f, kSkin) << "the Kid stands on the floor, not on the box";
  for (int f = 0; f < 150 && kid(); ++f) frames(1);
  EXPECT_EQ(kid(), nullptr) << "the walker walked into the Kid";
}

}  // namespace
