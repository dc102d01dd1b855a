// The slime spawner: its barrage and the way on it opens, and its start flag, which waits for
// a spawner across a replay.
#include <gtest/gtest.h>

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
  for (std::size_t n = 0; n < spawns.size(); ++n) EXPECT_NEAR(spawns[n].t - spawns[0].t, 0.3 * n, 1e-6);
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

// The game's slime lands on the ground and sits there as a hazard until it expires.
TEST_F(SlimeSpawner, TheGamesSlimeLandsStaysAHazardAndExpires) {
  startBosses("game_templates.json");
  frames(2);
  object("SlimeSpawner").setActive(true);
  frames(1);
  NiuRouMian::canBoom = true;
  frames(100);
  engine::Object* slime = engine().scene().find("Slime");
  ASSERT_NE(slime, nullptr);
  EXPECT_NEAR(slime->transform().position().y, 0.35f, 0.05f) << "resting on the floor";
  // The Kid walks into it.
  liveKid().transform().setPosition({slime->transform().position().x - 3, 0.45f, 0});
  press("d");
  for (int f = 0; f < 100 && kid(); ++f) frames(1);
  release("d");
  EXPECT_EQ(kid(), nullptr);
  frames(250);
  EXPECT_EQ(engine().scene().find("Slime"), nullptr);
}

}  // namespace
