// A loaded scene's world, built at the first step or before the program's first frame: it must
// be what building the same objects directly gives, whatever changed in between.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "engine/core/Object.h"
#include "engine/core/TileGround.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/TileCollider2D.h"

namespace {

using namespace physics_test;

// Every corner of every piece the world holds, in world units, in the order it visits them.
std::vector<Vec2> worldCorners(PhysicsWorld& world) {
  std::vector<Vec2> all;
  world.forEachDebugShape(
      [&](const DebugShape& s) { all.insert(all.end(), s.points.begin(), s.points.end()); });
  return all;
}

// A scene with a static tile ground, a static concave polygon, a body with a box on a child
// object and a kinematic box: each kind of shape work there is.
void buildScene(Scene& s) {
  Object& ground = s.createObject("Ground");
  ground.transform().setLocalPosition({-4, 2, 0});
  ground.addComponent<TileGround>().rows = {"#..##", "#####"};
  Object& ramp = s.createObject("Ramp");
  ramp.transform().setLocalPosition({6, 0.5f, 0});
  ramp.transform().setLocalEulerAngles({0, 0, 30});
  ramp.addComponent<PolygonCollider2D>().points = {{0, 0}, {3, 0}, {3, 2}, {1.5f, 0.5f}, {0, 2}};
  Object& crate = s.createObject("Crate");
  crate.transform().setLocalPosition({1, 5, 0});
  crate.addComponent<Rigidbody2D>();
  Object& lid = s.createObject("Lid", &crate);
  lid.transform().setLocalPosition({0.25f, 0.5f, 0});
  lid.transform().setLocalScale({2, 1, 1});
  lid.addComponent<BoxCollider2D>().size = {0.5f, 0.25f};
  Object& lift = s.createObject("Lift");
  lift.transform().setLocalPosition({-2, 4, 0});
  lift.addComponent<Rigidbody2D>().bodyType = BodyType::Kinematic;
  lift.addComponent<BoxCollider2D>().offset = {0.5f, 0};
}

Object& named(Engine& e, const std::string& name) {
  Object* o = e.scene().find(name);
  EXPECT_NE(o, nullptr) << name;
  return *o;
}

struct BetweenLoadAndStep {
  const char* what;
  std::function<void(Engine&)> change;
};

class LoadShapesTest : public PhysicsTest, public ::testing::WithParamInterface<BetweenLoadAndStep> {
 protected:
  // The same scene built directly, with the same change made before its first step: its world
  // must hold `corners` bit for bit, having built as many shapes.
  void expectWhatADirectBuildHolds(const std::vector<Vec2>& corners, std::size_t builds) {
    Engine direct;
    direct.log().setQuiet(true);
    PhysicsWorld& directWorld = direct.addSystem(std::make_unique<PhysicsWorld>(testConfig()));
    buildScene(direct.scene());
    direct.scene().finishBuild();
    GetParam().change(direct);
    direct.step(0.02);
    const std::vector<Vec2> built = worldCorners(directWorld);
    ASSERT_EQ(corners.size(), built.size());
    for (std::size_t i = 0; i < built.size(); ++i) {
      EXPECT_EQ(corners[i].x, built[i].x) << "corner " << i;
      EXPECT_EQ(corners[i].y, built[i].y) << "corner " << i;
    }
    EXPECT_EQ(builds, directWorld.shapeBuildCount());
  }
};

// The scene loaded, with a change made before the first step, builds what a direct build does,
// each collider once.
TEST_P(LoadShapesTest, FirstStepAfterALoadBuildsWhatADirectBuildDoes) {
  engine.setScenes({buildScene});
  ASSERT_TRUE(engine.loadSceneNow(0));
  GetParam().change(engine);
  steps(1);
  expectWhatADirectBuildHolds(worldCorners(*world), world->shapeBuildCount());
  EXPECT_EQ(world->colliderCount(), 4u);
}

// A program builds the world before its first frame, after its own setup: the first step then
// builds nothing more, and the world holds what the first step would have built.
TEST_P(LoadShapesTest, WorldBuiltBeforeTheFramesIsWhatTheFirstStepWouldBuild) {
  engine.setScenes({buildScene});
  ASSERT_TRUE(engine.loadSceneNow(0));
  GetParam().change(engine);
  engine.prepareFrames();
  const std::size_t builds = world->shapeBuildCount();
  steps(1);
  EXPECT_EQ(world->shapeBuildCount(), builds);
  expectWhatADirectBuildHolds(worldCorners(*world), builds);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LoadShapesTest,
    ::testing::Values(
        BetweenLoadAndStep{"Nothing", [](Engine&) {}},
        BetweenLoadAndStep{
            "GroundCellsChange",
            [](Engine& e) { named(e, "Ground").getComponent<TileGround>()->rows[0] = "####."; }},
        BetweenLoadAndStep{"GroundCellSizeChanges",
                           [](Engine& e) { named(e, "Ground").getComponent<TileGround>()->cellSize = 0.5f; }},
        BetweenLoadAndStep{"PolygonCornersChange",
                           [](Engine& e) {
                             named(e, "Ramp").getComponent<PolygonCollider2D>()->points[3] = {1.5f, 1.5f};
                           }},
        BetweenLoadAndStep{"StaticColliderTurns",
                           [](Engine& e) {
                             named(e, "Ramp").transform().setLocalEulerAngles({0, 0, -45});
                           }},
        BetweenLoadAndStep{"BodyMovesWithItsChild",
                           [](Engine& e) {
                             named(e, "Crate").transform().setLocalPosition({3.3f, 7.1f, 0});
                           }},
        BetweenLoadAndStep{"ChildMovesOnItsBody",
                           [](Engine& e) {
                             named(e, "Lid").transform().setLocalPosition({-0.3f, 0.1f, 0});
                           }},
        BetweenLoadAndStep{"ChildIsMirrored",
                           [](Engine& e) {
                             named(e, "Lid").transform().setLocalScale({-2, 1, 1});
                           }},
        BetweenLoadAndStep{"BoxGrows",
                           [](Engine& e) {
                             named(e, "Lid").getComponent<BoxCollider2D>()->size = {1.5f, 0.75f};
                           }},
        BetweenLoadAndStep{"OffsetChanges",
                           [](Engine& e) {
                             named(e, "Lift").getComponent<BoxCollider2D>()->offset = {-1, 0.25f};
                           }},
        BetweenLoadAndStep{"ChildGetsABodyOfItsOwn",
                           [](Engine& e) {
                             named(e, "Lid").addComponent<Rigidbody2D>().gravityScale = 0;
                             e.scene().finishBuild();
                           }},
        BetweenLoadAndStep{
            "BodyLeaves",
            [](Engine& e) { named(e, "Crate").getComponent<Rigidbody2D>()->setEnabled(false); }}),
    [](const ::testing::TestParamInfo<BetweenLoadAndStep>& p) { return std::string(p.param.what); });

// A collider whose fields are unusable at the load and fixed before the first step takes part;
// one broken at the load and left so is warned about at the first step, once.
TEST_F(PhysicsTest, FirstStepSeesAColliderFixedOrLeftBrokenSinceTheLoad) {
  engine.setScenes({[](Scene& s) {
    s.createObject("Fixed").addComponent<BoxCollider2D>().size = {0, 1};
    Object& broken = s.createObject("Broken");
    broken.transform().setLocalPosition({5, 0, 0});
    broken.addComponent<BoxCollider2D>().size = {1, 0};
  }});
  ASSERT_TRUE(engine.loadSceneNow(0));
  named(engine, "Fixed").getComponent<BoxCollider2D>()->size = {2, 2};
  steps(1);
  const auto hit = world->raycast({0, 5}, {0, -1}, 10, LayerMask::all());
  ASSERT_TRUE(hit.has_value());
  EXPECT_FLOAT_EQ(hit->point.y, 1.0f);
  EXPECT_FALSE(world->raycast({5, 5}, {0, -1}, 10, LayerMask::all()).has_value());
  int warned = 0;
  for (const auto& w : engine.log().warnings()) warned += w.find("'Broken'") != std::string::npos;
  EXPECT_EQ(warned, 1);
}

// A tile ground's lesser problem (a bad character) is warned about at its first build, whether
// that comes at the first step after the load or after its collider was switched off and on.
TEST(LoadShapes, BadGroundCharacterIsWarnedAboutAtTheFirstBuildAfterALoad) {
  for (const bool offAndOn : {false, true}) {
    SCOPED_TRACE(offAndOn ? "switched off and on" : "left on");
    Engine engine;
    engine.log().setQuiet(true);
    PhysicsWorld& world = engine.addSystem(std::make_unique<PhysicsWorld>(testConfig()));
    engine.setScenes({[](Scene& s) {
      s.createObject("Ground").addComponent<TileGround>().rows = {"#x#", "###"};
    }});
    ASSERT_TRUE(engine.loadSceneNow(0));
    auto* collider = named(engine, "Ground").getComponent<TileCollider2D>();
    ASSERT_NE(collider, nullptr);
    if (offAndOn) {
      collider->setEnabled(false);
      engine.step(0.02);
      collider->setEnabled(true);
    }
    engine.step(0.02);
    engine.step(0.02);
    int warned = 0;
    for (const auto& w : engine.log().warnings()) warned += w.find("rows[0] column 1") != std::string::npos;
    EXPECT_EQ(warned, 1);
    EXPECT_EQ(world.colliderCount(), 1u);
  }
}

}  // namespace
