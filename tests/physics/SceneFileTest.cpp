// The physics components as scene files name them, and the falling-body fixture scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneError.h"
#include "engine/core/SceneFile.h"
#include "engine/core/TileGround.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

// Turns scene JSON into objects through a component registry, then either runs the scene or reads
// the fields back. The constructor loads the project's physics settings and fills the registry,
// which has to happen before a test parses a file that names physics components. The first test
// steps a fixture scene and compares its trigger trace, the second builds into the engine's
// current scene without stepping, and the third expects the parse itself to throw.
class PhysicsSceneTest : public ::testing::Test {
 protected:
  PhysicsSceneTest() {
    engine.log().setQuiet(true);
    // The game's settings name the layers the scene files use.
    world = &engine.addSystem(PhysicsWorld::fromAsset(engine.log()));
    registerPhysicsComponents(registry);
  }
  Engine engine;
  // Points at the system the engine holds.
  PhysicsWorld* world = nullptr;
  ComponentRegistry registry;
};

}  // namespace

TEST_F(PhysicsSceneTest, FallingBodyFixturePassesTheZoneAndRestsOnTheGround) {
  // Warnings here come from reading the settings in the constructor, so a bad settings file fails
  // at this line and not as a puzzling trace later.
  ASSERT_TRUE(engine.log().warnings().empty()) << engine.log().warnings()[0];
  auto file =
      SceneFile::load(std::string(SNARE_SOURCE_DIR) + "/tests/fixtures/physics/falling_body.json", registry);
  std::vector<std::string> trace;
  // Installed before the load, so trigger lines are caught from the first frame on.
  engine.trace().capture([&](const std::string& line) {
    if (line.find("\"ev\":\"trigger\"") != std::string::npos) trace.push_back(line);
  });
  engine.loadSceneNow([&](Scene& s) { file->build(s); }, 1);
  // 150 steps make 3 s. The last trigger line is due at frame 45, 45 x 0.02 = 0.9 s, which leaves
  // about 2 s to land and settle.
  for (int i = 0; i < 150; ++i) engine.step(0.02);
  Object* body = engine.scene().findWithTag("Player");
  ASSERT_NE(body, nullptr);
  EXPECT_NEAR(body->transform().position().x, 0.0f, 1e-4f);
  // Half its height above the row's top at y = -3, plus the contact skin of 0.015 units.
  EXPECT_NEAR(body->transform().position().y, -2.535f, 0.005f);
  // The trace the headless runner writes for this scene (build/snare --headless --scene ...).
  EXPECT_EQ(trace, (std::vector<std::string>{
                       R"({"frame":32,"t":0.64,"ev":"trigger","zone":"Zone","other":"Body","on":true})",
                       R"({"frame":45,"t":0.9,"ev":"trigger","zone":"Zone","other":"Body","on":false})"}));
  EXPECT_TRUE(engine.log().warnings().empty());
}

// A value in this text proves a read only if it differs from the field's default, so keep to that
// when adding a field.
TEST_F(PhysicsSceneTest, EveryFieldReadsFromAFile) {
  auto file = SceneFile::parse(R"({"objects": [
    {"name": "a", "components": [
      {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0.5, "mass": 3, "freezeRotation": true},
      {"type": "BoxCollider2D", "isTrigger": true, "offset": [1, 2], "size": [3, 4], "friction": 0.1, "bounciness": 0.2},
      {"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]]}]},
    {"name": "g", "components": [{"type": "TileGround", "rows": ["#."], "cellSize": 0.5, "sprites": "tiles/ground"}]}
  ]})",
                               "fields.json", registry);
  file->build(engine.scene());
  Object& a = *engine.scene().find("a");
  auto& rb = *a.getComponent<Rigidbody2D>();
  EXPECT_EQ(rb.bodyType, BodyType::Kinematic);
  EXPECT_EQ(rb.gravityScale, 0.5f);
  EXPECT_EQ(rb.mass, 3.0f);
  EXPECT_TRUE(rb.freezeRotation);
  // The object carries two colliders, so each is fetched by its own type and not as Collider2D.
  auto& box = *a.getComponent<BoxCollider2D>();
  EXPECT_TRUE(box.isTrigger);
  EXPECT_EQ(box.offset, (Vec2{1, 2}));
  EXPECT_EQ(box.size, (Vec2{3, 4}));
  EXPECT_EQ(box.friction, 0.1f);
  EXPECT_EQ(box.bounciness, 0.2f);
  EXPECT_EQ(a.getComponent<PolygonCollider2D>()->points.size(), 3u);
  auto& g = *engine.scene().find("g")->getComponent<TileGround>();
  EXPECT_EQ(g.rows, std::vector<std::string>{"#."});
  EXPECT_EQ(g.cellSize, 0.5f);
  EXPECT_EQ(g.sprites, "tiles/ground");
}

TEST_F(PhysicsSceneTest, AnUnknownBodyTypeIsAClearError) {
  try {
    SceneFile::parse(
        R"({"objects": [{"name": "a", "components": [{"type": "Rigidbody2D", "bodyType": "Floaty"}]}]})",
        "bad.json", registry);
    FAIL() << "no error";
  } catch (const SceneError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("bad.json"), std::string::npos) << what;
    // "Kinematic" does not occur in the bad text, so the message must get it by listing the
    // accepted names.
    EXPECT_NE(what.find("Kinematic"), std::string::npos) << what;
  }
}
