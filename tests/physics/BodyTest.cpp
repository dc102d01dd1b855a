// Bodies: transform sync both ways, flips, compound colliders, body fields, drawing poses and
// determinism.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "PhysicsTestSupport.h"
#include "engine/physics/PolygonCollider2D.h"

using namespace physics_test;

namespace {
constexpr LayerMask kAll = LayerMask::all();
}

TEST_F(PhysicsTest, SettingATransformMovesTheBodyBeforeTheNextStepAndKeepsItsVelocity) {
  Object& box = make("box", {.position = {0, 0}, .body = true, .gravityScale = 0});
  auto& rb = *box.getComponent<Rigidbody2D>();
  rb.setVelocity({1, 0});
  steps(1);
  box.transform().setPosition({10, 5, 3});
  // Queries already see the new place; the step moves on from it.
  auto hit = world->raycast({10, 8}, {0, -1}, 5, kAll);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 5.5f, 1e-4f);
  steps(1);
  EXPECT_NEAR(box.transform().position().x, 10.02f, 1e-4f);
  EXPECT_NEAR(box.transform().position().y, 5.0f, 1e-4f);
  EXPECT_EQ(box.transform().position().z, 3.0f);  // z is the object's own
  EXPECT_EQ(rb.velocity(), (Vec2{1, 0}));
}

TEST_F(PhysicsTest, BodyUnderAMovedParentFollowsIt) {
  Object& stage = engine.scene().createObject("stage");
  engine.scene().finishBuild();
  Object& box = make("box", {.position = {1, 0}, .body = true, .gravityScale = 0, .parent = &stage});
  steps(1);
  stage.transform().setPosition({0, -50, 0});
  steps(1);
  EXPECT_NEAR(box.transform().position().y, -50.0f, 1e-4f);
  EXPECT_NEAR(box.transform().localPosition().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, StepWritesPoseBackAndRotationKeepsTheFlip) {
  Object& box = make("box", {.position = {0, 0}, .body = true, .gravityScale = 0});
  box.transform().setLocalEulerAngles({0, 180, 0});  // facing left
  auto& rb = *box.getComponent<Rigidbody2D>();
  rb.setAngularVelocity(90);  // degrees per second
  steps(50);
  EXPECT_NEAR(rb.angularVelocity(), 90.0f, 1e-3f);
  // Still facing left (right() points to -x before the turn) and turned by 90 degrees about z.
  const Vec3 right = box.transform().right();
  const Vec3 up = box.transform().up();
  EXPECT_NEAR(up.x, -1.0f, 1e-3f);     // y axis turned 90 degrees counter-clockwise
  EXPECT_NEAR(right.y, -1.0f, 1e-3f);  // x axis mirrored, then turned
  EXPECT_NEAR(box.transform().rotation().rotate({0, 0, 1}).z, -1.0f, 1e-3f);  // the flip
}

TEST_F(PhysicsTest, FlipAboutYMirrorsChildCollidersAndTheBodysOwnOffsetShapes) {
  Object& kid = engine.scene().createObject("kid");
  auto& rb = kid.addComponent<Rigidbody2D>();
  rb.gravityScale = 0;
  auto& own = kid.addComponent<BoxCollider2D>();
  own.offset = {0.5f, 0};
  Object& hitBox = engine.scene().createObject("hitBox", &kid);
  hitBox.transform().setLocalPosition({2, 0, 0});
  hitBox.addComponent<PolygonCollider2D>().points = {{0, -0.5f}, {1, 0}, {0, 0.5f}};
  engine.scene().finishBuild();
  steps(1);
  EXPECT_EQ(hitBox.getComponent<Collider2D>()->attachedRigidbody(), &rb);  // compound
  auto hitAt = [&](float x) { return world->raycast({x, 5}, {0, -1}, 10, kAll).has_value(); };
  EXPECT_TRUE(hitAt(2.5f));
  EXPECT_TRUE(hitAt(0.8f));
  EXPECT_FALSE(hitAt(-2.5f));
  kid.transform().setLocalEulerAngles({0, 180, 0});
  steps(1);
  EXPECT_FALSE(hitAt(2.5f));
  EXPECT_TRUE(hitAt(-2.5f));
  EXPECT_TRUE(hitAt(-0.8f));
  EXPECT_FALSE(hitAt(0.8f));
  // The child's triangle points left now: its tip is at x = -3.
  auto tip = world->raycast({-5, 0}, {1, 0}, 10, kAll);
  ASSERT_TRUE(tip);
  EXPECT_NEAR(tip->point.x, -3.0f, 1e-4f);
}

TEST_F(PhysicsTest, BodyFieldsTakeEffectAtTheNextStep) {
  Object& a = make("a", {.position = {0, 0}, .body = true});
  auto& rb = *a.getComponent<Rigidbody2D>();
  steps(10);
  EXPECT_LT(rb.velocity().y, -1.0f);
  rb.gravityScale = 0;
  rb.setVelocity({0, 0});
  steps(10);
  EXPECT_EQ(rb.velocity(), (Vec2{0, 0}));
  rb.bodyType = BodyType::Kinematic;
  rb.gravityScale = 1;
  rb.setVelocity({0, 2});
  steps(10);
  EXPECT_EQ(rb.velocity(), (Vec2{0, 2}));  // kinematic: no gravity
  rb.bodyType = BodyType::Static;
  const Vec3 p = a.transform().position();
  steps(10);
  EXPECT_EQ(a.transform().position(), p);
}

TEST_F(PhysicsTest, VelocitySetBeforeTheBodyJoinsIsKept) {
  Object& o = engine.scene().createObject("bullet");
  auto& rb = o.addComponent<Rigidbody2D>();
  rb.gravityScale = 0;
  o.addComponent<BoxCollider2D>();
  rb.setVelocity({20, 0});
  EXPECT_FALSE(rb.simulated());
  EXPECT_EQ(rb.velocity(), (Vec2{20, 0}));
  engine.scene().finishBuild();
  steps(5);
  EXPECT_NEAR(o.transform().position().x, 2.0f, 1e-4f);
}

TEST_F(PhysicsTest, MassDecidesWhoPushesWhom) {
  Object& heavy = make("heavy", {.position = {-1, 0}, .body = true, .gravityScale = 0});
  Object& light = make("light", {.position = {1, 0}, .body = true, .gravityScale = 0});
  heavy.getComponent<Rigidbody2D>()->mass = 100;
  light.getComponent<Rigidbody2D>()->mass = 1;
  heavy.getComponent<Rigidbody2D>()->setVelocity({2, 0});
  light.getComponent<Rigidbody2D>()->setVelocity({-2, 0});
  steps(40);
  EXPECT_GT(heavy.getComponent<Rigidbody2D>()->velocity().x, 1.5f);
  EXPECT_GT(light.getComponent<Rigidbody2D>()->velocity().x, 1.5f);
}

TEST_F(PhysicsTest, FreezeRotationKeepsABodyUprightWhenItLandsOnACorner) {
  make("floor", {.position = {0, -3}, .size = {10, 1}});
  Object& free = make("free", {.position = {-2, 0}, .body = true});
  Object& frozen = make("frozen", {.position = {2, 0}, .body = true});
  free.transform().setLocalEulerAngles({0, 0, 30});
  frozen.transform().setLocalEulerAngles({0, 0, 30});
  frozen.getComponent<Rigidbody2D>()->freezeRotation = true;
  steps(100);
  EXPECT_NEAR(frozen.transform().localEulerAngles().z, 30.0f, 1e-3f);
  EXPECT_GT(std::fabs(free.transform().localEulerAngles().z - 30.0f), 5.0f);
}

TEST_F(PhysicsTest, DrawPoseInterpolatesBetweenTheLastTwoStepsUnlessTeleported) {
  Object& box = make("box", {.position = {0, 0}, .body = true, .gravityScale = 0});
  Object& child = engine.scene().createObject("sprite", &box);
  child.transform().setLocalPosition({0, 1, 0});
  engine.scene().finishBuild();
  box.getComponent<Rigidbody2D>()->setVelocity({5, 0});
  steps(2);  // x = 0.1 after one step, 0.2 after two
  const DrawPose mid = world->drawPose(child, 0.5);
  EXPECT_NEAR(mid.position.x, 0.15f, 1e-4f);
  EXPECT_NEAR(mid.position.y, 1.0f, 1e-4f);
  EXPECT_NEAR(world->drawPose(box, 1.0).position.x, 0.2f, 1e-4f);
  EXPECT_NEAR(box.transform().position().x, 0.2f, 1e-4f);  // logic sees the step's pose
  box.transform().setPosition({7, 0, 0});
  EXPECT_NEAR(world->drawPose(child, 0.5).position.x, 7.0f, 1e-4f);
}

TEST_F(PhysicsTest, BadShapesAreWarnedAboutOnceAndTakeNoPart) {
  Object& flat = engine.scene().createObject("flat");
  flat.addComponent<PolygonCollider2D>().points = {{0, 0}, {1, 0}, {2, 0}};
  Object& crossed = engine.scene().createObject("crossed");
  crossed.addComponent<PolygonCollider2D>().points = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
  Object& empty = engine.scene().createObject("empty");
  empty.addComponent<BoxCollider2D>().size = {0, 1};
  Object& kid = engine.scene().createObject("kid");
  kid.addComponent<Rigidbody2D>();
  kid.addComponent<BoxCollider2D>();
  engine.scene().finishBuild();
  steps(5);
  EXPECT_EQ(engine.log().warnings().size(), 3u);
  int shapes = 0;
  world->forEachDebugShape([&](const DebugShape& s) { shapes += s.object != &kid; });
  EXPECT_EQ(shapes, 0);
  // Fixed at run time: it joins.
  empty.getComponent<BoxCollider2D>()->size = {1, 1};
  steps(1);
  world->forEachDebugShape([&](const DebugShape& s) { shapes += s.object == &empty; });
  EXPECT_EQ(shapes, 1);
}

TEST_F(PhysicsTest, DebugShapesListEveryColliderInWorldUnitsWithTriggersFlagged) {
  make("zone", {.position = {3, 0}, .size = {2, 2}, .trigger = true});
  Object& kid = make("kid", {.position = {0, 0}, .size = {1, 2}, .body = true, .gravityScale = 0});
  kid.getComponent<Rigidbody2D>()->bodyType = BodyType::Kinematic;
  steps(1);
  std::vector<std::string> seen;
  world->forEachDebugShape([&](const DebugShape& s) {
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (Vec2 p : s.points) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    char buf[128];
    std::snprintf(buf, sizeof buf, "%s %s %d %.2f %.2f %.2f %.2f", s.object->name().c_str(),
                  s.trigger ? "trigger" : "solid", static_cast<int>(s.bodyType), minX, maxX, minY, maxY);
    seen.push_back(buf);
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"zone trigger 2 2.00 4.00 -1.00 1.00",
                                            "kid solid 1 -0.50 0.50 -1.00 1.00"}));
}

// The same run twice gives bit-identical poses.
namespace {
std::vector<float> runPile() {
  Engine engine;
  engine.log().setQuiet(true);
  engine.addSystem(std::make_unique<PhysicsWorld>(testConfig()));
  Scene& s = engine.scene();
  Object& floor = s.createObject("floor");
  floor.transform().setPosition({0, -5, 0});
  floor.addComponent<BoxCollider2D>().size = {20, 1};
  std::vector<Object*> boxes;
  for (int i = 0; i < 30; ++i) {
    Object& b = s.createObject("b" + std::to_string(i));
    b.transform().setPosition({float(i % 5) * 0.9f - 2.0f + float(i / 5) * 0.13f, float(i / 5) * 1.1f, 0});
    b.transform().setLocalEulerAngles({0, 0, float(i) * 7.0f});
    b.addComponent<Rigidbody2D>();
    b.addComponent<BoxCollider2D>().size = {0.8f, 0.6f};
    boxes.push_back(&b);
  }
  s.finishBuild();
  std::vector<float> poses;
  for (int f = 0; f < 300; ++f) {
    engine.step(0.02);
    for (Object* b : boxes) {
      poses.push_back(b->transform().position().x);
      poses.push_back(b->transform().position().y);
      poses.push_back(b->transform().rotation().z);
    }
  }
  return poses;
}
}  // namespace

TEST(PhysicsDeterminism, TheSameRunTwiceGivesIdenticalPoses) {
  const auto a = runPile();
  const auto b = runPile();
  ASSERT_EQ(a.size(), b.size());
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
}

// Shapes are built when a collider joins, and again only when its fields or its shape on its
// body change; a plain move, of a static collider or of a whole body, keeps them.
TEST_F(PhysicsTest, ShapesAreBuiltAgainOnlyWhenTheirFieldsOrTheirPlaceOnTheBodyChange) {
  // Down through a stage far below the origin, a place a frame, as the falling traps go. Floats
  // are coarse there: shapes worked out again at each place would come out a little different.
  auto fall = [this](Object& o) {
    for (float y = -500.0f; y > -530.0f; y -= 0.37f) {
      o.transform().setPosition({o.transform().position().x, y, 0});
      steps(1);
    }
  };
  struct Case {
    const char* name;
    bool body;
    std::function<void(Object& o, Object& child)> change;
    std::size_t builds;
  };
  const Case cases[] = {
      {"static moved", false, [&](Object& o, Object&) { fall(o); }, 0},
      {"body moved with its child", true, [&](Object& o, Object&) { fall(o); }, 0},
      {"static turned in the plane", false,
       [](Object& o, Object&) {
         o.transform().setLocalEulerAngles({0, 0, 30});
       },
       0},
      {"size", false,
       [](Object& o, Object&) {
         o.getComponent<BoxCollider2D>()->size = {2, 1};
       },
       1},
      {"offset", true,
       [](Object& o, Object&) {
         o.getComponent<BoxCollider2D>()->offset = {0, 1};
       },
       1},
      {"trigger", false, [](Object& o, Object&) { o.getComponent<BoxCollider2D>()->isTrigger = true; }, 1},
      // Both the object's own and its child's collider are mirrored, or scaled.
      {"flipped about y", false,
       [](Object& o, Object&) {
         o.transform().setLocalEulerAngles({0, 180, 0});
       },
       2},
      {"scaled", true,
       [](Object& o, Object&) {
         o.transform().setLocalScale({2, 1, 1});
       },
       2},
      {"child moved on its body", true,
       [](Object&, Object& c) {
         c.transform().setLocalPosition({0, 2, 0});
       },
       1},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object& o =
        make(c.name, {.position = {x += 10, 0}, .size = {0.3f, 0.7f}, .body = c.body, .gravityScale = 0});
    o.getComponent<BoxCollider2D>()->offset = {0.11f, 0};
    Object& child = engine.scene().createObject("child", &o);
    child.transform().setLocalPosition({1, 0, 0});
    child.addComponent<BoxCollider2D>().size = {0.5f, 0.5f};
    engine.scene().finishBuild();
    steps(1);
    const std::size_t before = world->shapeBuildCount();
    c.change(o, child);
    steps(2);
    EXPECT_EQ(world->shapeBuildCount() - before, c.builds);
  }
}

// Something hanging below a body moves with it when the body moves by itself: a nested body
// follows at the next step.
TEST_F(PhysicsTest, ABodyNestedUnderAMovingBodyFollowsIt) {
  Object& carrier = make("carrier", {.position = {0, 0}, .body = true, .gravityScale = 0});
  Object& rider = make("rider", {.position = {0, 3},
                                 .size = {0.5f, 0.5f},
                                 .body = true,
                                 .type = BodyType::Kinematic,
                                 .parent = &carrier});
  carrier.getComponent<Rigidbody2D>()->setVelocity({5, 0});
  steps(10);
  EXPECT_NEAR(carrier.transform().position().x, 1.0f, 1e-4f);
  // Its body is where its object is, 0.25 either side of x = 1, no longer around x = 0.
  auto hit = world->raycast({0.9f, 10}, {0, -1}, 20, kAll);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, rider.getComponent<Collider2D>());
  EXPECT_NEAR(hit->point.y, 3.25f, 1e-4f);
}

// A layer set at run time filters the object's colliders from the next step on.
TEST_F(PhysicsTest, ALayerSetAtRunTimeTakesEffectAtTheNextStep) {
  Object& floor = make("floor", {.position = {0, -2}, .size = {10, 1}, .layer = kPlayer});
  Object& bullet = make("bullet", {.position = {0, 0}, .body = true, .layer = kBullet});
  steps(1);
  floor.setLayer(kGround);  // Player ignores Bullet; Ground does not
  steps(100);
  EXPECT_NEAR(bullet.transform().position().y, -1.0f, 0.05f);  // resting on the floor's top
}

// A field set back to an earlier value after a step in which other colliders joined is still a
// change for the body.
TEST_F(PhysicsTest, AFieldSetBackAfterOthersJoinedStillTakesEffect) {
  Object& box = make("box", {.position = {0, 0}, .body = true});
  auto& rb = *box.getComponent<Rigidbody2D>();
  steps(1);
  rb.gravityScale = 0;
  rb.setVelocity({0, 0});
  make("newcomer", {.position = {30, 0}});
  steps(1);
  rb.gravityScale = 1;
  steps(5);
  EXPECT_LT(rb.velocity().y, -0.5f);
}
