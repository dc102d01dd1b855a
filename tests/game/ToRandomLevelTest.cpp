// The flying random exit, from its own template placed in a small world: its aim at start,
// its flight and spin, the absent Kid, and the three stage entries over many seeded contacts.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/core/SceneFile.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/CameraFollow.h"
#include "game/GameController.h"
#include "game/ToRandomLevel.h"
#include "tests/game/GameRun.h"

using namespace game_test;

namespace {

class RandomExit : public GameRun {
 protected:
  /// A live copy of the exit's template at `at`, made the way a spawner's copy is.
  engine::Object& placeExit(engine::Vec3 at) {
    static const auto file = engine::SceneFile::load("templates/ToRandomLevel.json");
    engine::Scene& scene = engine().scene();
    const std::size_t before = scene.objects().size();
    file->build(scene);
    engine::Object& exit = *scene.objects()[before];
    exit.transform().setPosition(at);
    scene.finishBuild();
    return exit;
  }
  engine::Object& rig() { return object("Camera"); }
};

TEST_F(RandomExit, FliesAtWhereTheKidWasAndSpinsEveryStep) {
  start("to_random_level.json");
  frames(3);
  const engine::Vec3 kidAt = kidPosition();
  // 3 right of and 4 above the Kid: at speed 5 it flies (-3, -4).
  engine::Object& exit = placeExit(kidAt + engine::Vec3{3, 4, 0});
  frames(1);
  const engine::Vec2 v = exit.getComponent<engine::Rigidbody2D>()->velocity();
  EXPECT_NEAR(v.x, -3.0f, 1e-4f);
  EXPECT_NEAR(v.y, -4.0f, 1e-4f);
  // Carried on by the physics world, turning 4 degrees a step about z.
  const engine::Vec3 p0 = exit.transform().position();
  frames(10);
  const engine::Vec3 p1 = exit.transform().position();
  EXPECT_NEAR(p1.x - p0.x, -3.0f * 0.2f, 1e-3f);
  EXPECT_NEAR(p1.y - p0.y, -4.0f * 0.2f, 1e-3f);
  EXPECT_NEAR(exit.transform().rotation().euler().z, 44.0f, 1e-2f);
}

TEST_F(RandomExit, WithoutAKidItStaysAndOnlyTurnsAndStillHasItsTable) {
  start("to_random_level.json");
  frames(2);
  engine().scene().destroy(liveKid());
  frames(1);
  ASSERT_FALSE(GameController::playerTransform);
  engine::Object& exit = placeExit({4, -150, 0});
  frames(5);
  EXPECT_EQ(exit.getComponent<engine::Rigidbody2D>()->velocity(), (engine::Vec2{0, 0}));
  EXPECT_EQ(exit.transform().position(), (engine::Vec3{4, -150, 0}));
  EXPECT_NEAR(exit.transform().rotation().euler().z, 20.0f, 1e-2f);
  EXPECT_EQ(exit.getComponent<ToRandomLevel>()->nextLevelPlayerPos.size(), 3u);
}

// Each contact draws anew: the exit is brought back onto the Kid 300 times. Every draw lands on
// one of the three entries with its own camera point, in the frame of the touch; each about a
// third of the time.
TEST_F(RandomExit, ContactsSpreadOverTheThreeEntriesWithTheirViews) {
  const std::array<engine::Vec3, 3> entries{
      {{-10.07f, -153.566f, 0}, {-11.26f, -194.57f, 0}, {-11.08f, -246.54f, 0}}};
  const std::array<engine::Vec3, 3> views{{{0, -150, 0}, {0, -200, 0}, {0, -250, 0}}};
  start("to_random_level.json");
  frames(3);
  // The Kid floats where each touch puts it, so a long fall cannot carry it out of reach.
  auto* body = liveKid().getComponent<engine::Rigidbody2D>();
  body->gravityScale = 0;
  engine::Object& exit = placeExit({20, -150, 0});
  exit.getComponent<engine::Rigidbody2D>()->setVelocity({0, 0});
  std::array<int, 3> hits{};
  for (int n = 0; n < 300; ++n) {
    body->setVelocity({0, 0});
    exit.transform().setPosition(kidPosition());
    frames(1);
    const engine::Vec3 now = kidPosition();
    int which = -1;
    for (int i = 0; i < 3; ++i)
      if (now == entries[static_cast<std::size_t>(i)]) which = i;
    ASSERT_GE(which, 0) << "contact " << n << " left the Kid at " << now.x << ", " << now.y;
    ++hits[static_cast<std::size_t>(which)];
    const CameraFollow& follow = *rig().getComponent<CameraFollow>();
    ASSERT_EQ(rig().transform().position(), views[static_cast<std::size_t>(which)]) << "contact " << n;
    ASSERT_EQ(follow.minPosition, views[static_cast<std::size_t>(which)].xy());
    ASSERT_EQ(follow.maxPosition, views[static_cast<std::size_t>(which)].xy());
    // Move the exit off and let the Kid leave its zone before the next touch.
    exit.transform().setPosition({20, -150, 0});
    frames(1);
  }
  for (int h : hits) {
    EXPECT_GT(h, 70);
    EXPECT_LT(h, 130);
  }
  EXPECT_EQ(hits[0] + hits[1] + hits[2], 300);
}

}  // namespace
