// Ray casts: nearest solid hit on the mask's layers, never a trigger.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestSupport.h"
#include "engine/physics/Physics2D.h"

using namespace physics_test;

namespace {

// Casts a table of rays into one small world of three boxes, which the fixture builds afresh for
// each row, and compares the object struck, the distance, the normal and the point. The tests
// after the table go through the static Physics2D call, which is handed no world. They cover the
// list of rays kept for a frame and the answer when the engine has no physics world.
struct RayCase {
  // Also the suffix of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  Vec2 origin;
  Vec2 direction;
  float length;
  std::uint32_t mask;
  const char* expectHit;  // object name, or nullptr for a miss
  // In world units whatever the length of direction; not read on a row that expects a miss.
  float distance;
  Vec2 normal;
  friend void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }
};

constexpr std::uint32_t kGroundBit = 1u << kGround;
constexpr std::uint32_t kEnemyBit = 1u << kEnemy;

class RayTest : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {
 protected:
  // Positions are box centres, so the tops lie at y = -0.75, -1.5 and -3.5. A ray going down from
  // y = 0 therefore meets the enemy at 1.5 and the floor at 3.5.
  void SetUp() override {
    // Down the y axis from y = 0: a trigger on the ground layer, an enemy, then the floor.
    make("zone", {.position = {0, -1}, .size = {4, 0.5f}, .trigger = true, .layer = kGround});
    make("enemy", {.position = {0, -2}, .size = {1, 1}, .layer = kEnemy});
    make("floor", {.position = {0, -4}, .size = {10, 1}, .layer = kGround});
  }
};

}  // namespace

TEST_P(RayTest, FindsTheNearestSolidColliderOnTheMask) {
  const RayCase& c = GetParam();
  // No step has run since SetUp, so the cast must see colliders that were only just made.
  auto hit = world->raycast(c.origin, c.direction, c.length, LayerMask{c.mask});
  if (!c.expectHit) {
    EXPECT_FALSE(hit.has_value());
    return;
  }
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->object().name(), c.expectHit);
  EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
  EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-4f);
  EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-4f);
  // For direction (0, -7) the unit vector is (0, -1), and 3.5 along it from y = 0 gives -3.5.
  EXPECT_NEAR(hit->point.x, c.origin.x + c.direction.normalized().x * c.distance, 1e-4f);
  EXPECT_NEAR(hit->point.y, c.origin.y + c.direction.normalized().y * c.distance, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Rays, RayTest,
    ::testing::Values(
        RayCase{"NearestFirst", {0, 0}, {0, -1}, 10, kGroundBit | kEnemyBit, "enemy", 1.5f, {0, 1}},
        RayCase{"IgnoresTriggersAndOtherLayers", {0, 0}, {0, -1}, 10, kGroundBit, "floor", 3.5f, {0, 1}},
        RayCase{"TooShort", {0, 0}, {0, -1}, 3.4f, kGroundBit, nullptr, 0, {}},
        RayCase{"MaskWithoutTheirLayers", {0, 0}, {0, -1}, 10, 1u << kPlayer, nullptr, 0, {}},
        RayCase{"DirectionNeedNotBeUnitLength", {0, 0}, {0, -7}, 10, kGroundBit, "floor", 3.5f, {0, 1}},
        RayCase{"Sideways", {-3, -2}, {1, 0}, 5, kEnemyBit, "enemy", 2.5f, {-1, 0}},
        RayCase{"StartingInsideMisses", {0, -2}, {0, -1}, 0.4f, kEnemyBit, nullptr, 0, {}},
        RayCase{"ZeroLength", {0, 0}, {0, -1}, 0, kGroundBit, nullptr, 0, {}},
        RayCase{"ZeroDirection", {0, 0}, {0, 0}, 10, kGroundBit, nullptr, 0, {}},
        RayCase{"NotANumber", {NAN, 0}, {0, -1}, 10, kGroundBit, nullptr, 0, {}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(PhysicsTest, RaysOfTheFrameAreRecordedForTheOverlayAndClearedNextFrame) {
  make("floor", {.position = {0, -2}, .size = {10, 1}, .layer = kGround});
  steps(1);
  ASSERT_TRUE(Physics2D::raycast({0, 0}, {0, -1}, 5, LayerMask{1u << kGround}));
  ASSERT_FALSE(Physics2D::raycast({0, 0}, {0, 1}, 5, LayerMask{1u << kGround}));
  const auto& rays = world->raysThisFrame();
  ASSERT_EQ(rays.size(), 2u);
  EXPECT_TRUE(rays[0].hit);
  EXPECT_NEAR(rays[0].point.y, -1.5f, 1e-4f);
  // A miss is recorded too, with its end at origin plus direction times length.
  EXPECT_EQ(rays[1].end, (Vec2{0, 5}));
  EXPECT_FALSE(rays[1].hit);
  steps(1);
  EXPECT_TRUE(world->raysThisFrame().empty());
}

TEST(Physics2D, WithoutAWorldMissesAndWarnsOnce) {
  Engine engine;
  engine.log().setQuiet(true);
  EXPECT_FALSE(Physics2D::raycast({0, 0}, {0, -1}, 5, LayerMask::all()));
  // The same call again must miss without adding a second warning.
  EXPECT_FALSE(Physics2D::raycast({0, 0}, {0, -1}, 5, LayerMask::all()));
  EXPECT_EQ(engine.log().warnings().size(), 1u);
}
