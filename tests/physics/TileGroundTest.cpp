// Tile ground: merged outlines, landing on it and sliding along it.
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsTestSupport.h"
#include "engine/core/TileGround.h"
#include "engine/physics/TileCollider2D.h"
#include "engine/physics/detail/TileOutline.h"

using namespace physics_test;

namespace {

std::vector<std::vector<Vec2>> outlines(std::vector<std::string> rows, float cell = 1.0f) {
  TileGround g;
  g.rows = std::move(rows);
  g.cellSize = cell;
  return engine::detail::tileOutlines(g);
}

}  // namespace

struct OutlineCase {
  const char* name;
  std::vector<std::string> rows;
  std::vector<std::size_t> cornersPerLoop;
  friend void PrintTo(const OutlineCase& c, std::ostream* os) { *os << c.name; }
};

class OutlineTest : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(OutlineTest, MergesCellsIntoOneLoopPerRegionAndHole) {
  std::vector<std::size_t> corners;
  for (const auto& loop : outlines(GetParam().rows)) corners.push_back(loop.size());
  EXPECT_EQ(corners, GetParam().cornersPerLoop);
}

INSTANTIATE_TEST_SUITE_P(
    Grids, OutlineTest,
    ::testing::Values(OutlineCase{"Empty", {"....", ""}, {}},
                      OutlineCase{"LongFloorIsOneBox", {"........", "########", "########"}, {4}},
                      OutlineCase{"Step", {"##......", "########"}, {6}},
                      OutlineCase{"TwoPlatforms", {"##..##"}, {4, 4}},
                      OutlineCase{"CornerTouchIsTwoRegions", {"#.", ".#"}, {4, 4}},
                      OutlineCase{"RingHasAHole", {"###", "#.#", "###"}, {4, 4}},
                      OutlineCase{"RaggedRowsPadWithEmpty", {"#", "###"}, {6}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(TileOutline, LoopsRunCounterClockwiseAroundSolidAndClockwiseAroundHoles) {
  auto loops = outlines({"###", "#.#", "###"}, 2.0f);
  ASSERT_EQ(loops.size(), 2u);
  auto area = [](const std::vector<Vec2>& p) {
    float a = 0;
    for (std::size_t i = 0; i < p.size(); ++i)
      a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    return a / 2;
  };
  EXPECT_FLOAT_EQ(area(loops[0]), 36.0f);  // 6 x 6 units, top-left corner at the origin
  EXPECT_FLOAT_EQ(area(loops[1]), -4.0f);
  for (Vec2 p : loops[0]) {
    EXPECT_GE(p.x, 0.0f);
    EXPECT_LE(p.y, 0.0f);
  }
}

class TileWorldTest : public PhysicsTest {
 protected:
  Object& ground(std::vector<std::string> rows, Vec2 topLeft) {
    Object& g = engine.scene().createObject("ground");
    g.setLayer(kGround);
    g.transform().setPosition({topLeft.x, topLeft.y, 0});
    g.addComponent<TileGround>().rows = std::move(rows);
    engine.scene().finishBuild();
    return g;
  }
};

TEST_F(TileWorldTest, FallingBodyComesToRestOnTheTopRow) {
  Object& g = ground({"..........", "##########", "##########"}, {-5, 0});
  ASSERT_NE(g.getComponent<TileCollider2D>(), nullptr);  // the world gave the ground its collider
  Object& box = make("box", {.position = {0, 3}, .size = {0.8f, 0.9f}, .body = true});
  steps(150);
  // The top row spans y from -2 to -1; the box's centre rests half its height above.
  EXPECT_NEAR(box.transform().position().y, -1.0f + 0.45f, 0.02f);
  EXPECT_NEAR(box.getComponent<Rigidbody2D>()->velocity().y, 0.0f, 1e-3f);
}

// A box run along a 40-tile floor (its velocity set every step, the way the Kid runs) and then
// dropped along a 20-tile wall while pushing into it keeps its speed: nothing catches on the
// seams between cells. Per-cell boxes snag at the slower speed.
class SlideTest : public TileWorldTest, public ::testing::WithParamInterface<float> {};

TEST_P(SlideTest, AlongFloorAndWallNeverCatchesOnSeams) {
  const float speed = GetParam();
  std::vector<std::string> rows(22, std::string(41, '.'));
  for (auto& r : rows) r[0] = '#';  // a wall on the left, 22 cells high
  rows[21] = std::string(41, '#');  // the floor
  ground(rows, {0, 0});
  Object& box = make("box", {.position = {38, -20.5f}, .size = {0.8f, 0.9f}, .body = true});
  auto& rb = *box.getComponent<Rigidbody2D>();
  rb.freezeRotation = true;
  box.getComponent<Collider2D>()->friction = 0.0f;
  steps(10);  // settle on the floor
  float x = box.transform().position().x;
  for (int i = 0; i < 400 && x > 2.0f; ++i) {
    rb.setVelocity({-speed, rb.velocity().y});
    steps(1);
    const float now = box.transform().position().x;
    ASSERT_NEAR(now, x - speed * 0.02f, 1e-3f) << "caught at x = " << now;
    ASSERT_NEAR(box.transform().position().y, -20.55f, 0.02f);
    x = now;
  }

  // Up the wall and fall along it, pressed against it: free fall, no snag at any cell edge.
  box.transform().setPosition({1.41f, -2.0f, 0});
  rb.setVelocity({0, 0});
  for (int i = 0; i < 40 && box.transform().position().y > -19.0f; ++i) {
    rb.setVelocity({-speed, rb.velocity().y});
    const float before = rb.velocity().y;
    steps(1);
    ASSERT_NEAR(rb.velocity().y, before - 10.0f * 0.02f, 1e-3f)
        << "caught at y = " << box.transform().position().y;
  }
}

INSTANTIATE_TEST_SUITE_P(Speeds, SlideTest, ::testing::Values(3.0f, 6.0f));

TEST_F(TileWorldTest, BadCharactersWarnOnceAndCountAsEmpty) {
  ground({"#x#"}, {0, 0});
  steps(3);
  int warnings = 0;
  for (const auto& w : engine.log().warnings()) warnings += w.find("rows[0] column 1") != std::string::npos;
  EXPECT_EQ(warnings, 1);
  int loops = 0;
  world->forEachDebugShape([&](const DebugShape&) { ++loops; });
  EXPECT_EQ(loops, 2);
}

TEST_F(TileWorldTest, ZeroCellSizeIsReportedAndBuildsNothing) {
  Object& g = ground({"###"}, {0, 0});
  g.getComponent<TileGround>()->cellSize = 0.0f;
  steps(2);
  int shapes = 0;
  world->forEachDebugShape([&](const DebugShape&) { ++shapes; });
  EXPECT_EQ(shapes, 0);
  ASSERT_EQ(engine.log().warnings().size(), 1u);
  EXPECT_NE(engine.log().warnings()[0].find("cellSize"), std::string::npos);
}
