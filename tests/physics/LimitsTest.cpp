// Extreme numbers never reach the simulation: in a scene or a template file they are errors that
// name the file and the JSON path; computed at run time they are held or left out, with one
// warning, and the world steps on.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/SceneError.h"
#include "engine/core/SceneFile.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace physics_test;

namespace {

// ---------------------------------------------------------------------------------------------
// At load

struct Hostile {
  const char* name;
  const char* object;  // one root object
  const char* path;    // where the error points, the same in a scene and in a template
  const char* words;   // a part of the problem
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const Hostile& h, std::ostream* os) { *os << h.name; }

// Each object is pasted as the sole element of an "objects" array, so every path starts with
// objects[0]. `words` needs to be just a piece of the problem text, enough to tell that the
// intended check fired and not another one.
const Hostile kHostile[] = {
    {"HugeBox", R"({"components": [{"type": "BoxCollider2D", "size": [1e20, 1e20]}]})",
     "objects[0].components[0].size", "at most 100000"},
    {"ZeroBox", R"({"components": [{"type": "BoxCollider2D", "size": [0, 1]}]})",
     "objects[0].components[0].size", "above 0"},
    {"HugeScale", R"({"scale": [1e20, 1e20, 1], "components": [{"type": "BoxCollider2D"}]})",
     "objects[0].scale", "at most 10000"},
    {"HugeScaleTurned",
     R"({"scale": [1, 1e20, 1], "rotation": [0, 0, 1e30], "components": [{"type": "BoxCollider2D"}]})",
     "objects[0].scale", "at most 10000"},
    {"FarCorner",
     R"({"components": [{"type": "PolygonCollider2D", "points": [[0, 0], [3.4e38, 0], [0, 1]]}]})",
     "objects[0].components[0].points[1]", "corner within 100000"},
    {"CollinearPolygon",
     R"({"components": [{"type": "PolygonCollider2D", "points": [[0, 0], [1, 1], [2, 2]]}]})",
     "objects[0].components[0].points", "not all on one line"},
    {"NestedFarPositions",
     R"({"position": [3e38, 0, 0], "children": [{"position": [3e38, 0, 0], "components": [{"type": "BoxCollider2D"}]}]})",
     "objects[0].position", "within 100000 units"},
    {"FarKid",
     R"({"name": "Kid", "position": [1e8, -153.5, 0], "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]})",
     "objects[0].position", "within 100000 units"},
    {"FarOffset", R"({"components": [{"type": "BoxCollider2D", "offset": [0, -1e30]}]})",
     "objects[0].components[0].offset", "offset within"},
    {"HugeMass", R"({"components": [{"type": "Rigidbody2D", "mass": 3e38}]})",
     "objects[0].components[0].mass", "at most 1e+06"},
    {"HugeGravityScale", R"({"components": [{"type": "Rigidbody2D", "gravityScale": -3e38}]})",
     "objects[0].components[0].gravityScale", "from -10000 to 10000"},
    {"TinyCells", R"({"components": [{"type": "TileGround", "rows": ["#"], "cellSize": 0.001}]})",
     "objects[0].components[0].cellSize", "above 0.005"},
};

// Parses one table row twice, directly in a scene and through a template file. The asset reader is
// set through a static call and outlives the test, so the constructor installs one that looks in
// `served` and the destructor has to take it out again.
class HostileValue : public ::testing::TestWithParam<Hostile> {
 protected:
  HostileValue() {
    registerPhysicsComponents(registry);
    // Template files come from memory, everything else from disk as usual.
    Assets::setReader([this](const std::string& full) -> std::optional<std::string> {
      // Keys are full paths, so a test must store its text under Assets::fullPath(...), not under
      // the path written in the scene.
      if (auto it = served.find(full); it != served.end()) return it->second;
      return std::nullopt;
    });
  }
  // The constructor's reader holds `this`, which dangles once the fixture is gone. It is replaced
  // by one that captures nothing and reads the file from disk as raw bytes, giving nullopt if it
  // can't be opened.
  ~HostileValue() override {
    Assets::setReader([](const std::string& full) -> std::optional<std::string> {
      std::ifstream in(full, std::ios::binary);
      if (!in) return std::nullopt;
      std::ostringstream ss;
      ss << in.rdbuf();
      return ss.str();
    });
  }

  // The SceneError that loading `text` as "scene.json" gives.
  SceneError errorOf(const std::string& text) {
    try {
      SceneFile::parse(text, "scene.json", registry);
    } catch (const SceneError& e) {
      return e;
    }
    // Reached only when parsing did not throw. ADD_FAILURE marks the test failed but does not
    // leave the function, so a value still has to be returned.
    ADD_FAILURE() << "no error";
    return SceneError("", "", "");
  }

  ComponentRegistry registry;
  std::map<std::string, std::string> served;
};

TEST_P(HostileValue, InASceneIsAnErrorNamingTheFileAndPath) {
  // The leading std::string makes the + signs join strings; two plain char pointers could not be
  // added.
  const SceneError e = errorOf(std::string(R"({"objects": [)") + GetParam().object + "]}");
  EXPECT_EQ(e.file(), "scene.json");
  EXPECT_EQ(e.path(), GetParam().path);
  EXPECT_NE(e.problem().find(GetParam().words), std::string::npos) << e.what();
}

TEST_P(HostileValue, InATemplateIsAnErrorNamingTheTemplateFile) {
  // Must be in place before errorOf runs, because the template is read while the scene is being
  // parsed.
  served[Assets::fullPath("templates/Hostile.json")] =
      std::string(R"({"objects": [)") + GetParam().object + "]}";
  // The scene's own object list is empty, so the bad value can only come from the template. The
  // error has to carry the template's path as the scene wrote it, not the full path used as the
  // key in `served`.
  const SceneError e = errorOf(R"({"templates": {"Hostile": "templates/Hostile.json"}, "objects": []})");
  EXPECT_EQ(e.file(), "templates/Hostile.json");
  EXPECT_EQ(e.path(), GetParam().path);
  EXPECT_NE(e.problem().find(GetParam().words), std::string::npos) << e.what();
}

// The row's name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, HostileValue, ::testing::ValuesIn(kHostile),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(PhysicsLimits, TheGameScenesAreFarInside) {
  // Values at the limits load; they are the edges of what the world reaches.
  ComponentRegistry registry;
  registerPhysicsComponents(registry);
  // The limits are inclusive and hold for each field alone: a size of 100000 under a scale of
  // 10000 makes a box 1e9 wide, yet it parses. Such products are caught only at run time, as the
  // ScaleTimesSize case below shows.
  EXPECT_NO_THROW(
      SceneFile::parse(R"({"objects": [{"position": [100000, -100000, 0], "scale": [10000, -10000, 1],
      "components": [{"type": "Rigidbody2D", "mass": 1e6, "gravityScale": -10000},
                     {"type": "BoxCollider2D", "size": [100000, 0.01], "offset": [-100000, 100000]}]}]})",
                       "edges.json", registry));
}

// ---------------------------------------------------------------------------------------------
// At run time

// The warnings so far that contain `words`.
int warningsWith(Engine& engine, const std::string& words) {
  // Each comparison adds 0 or 1, so a warning counts once even if it contains the words twice.
  int n = 0;
  for (const auto& w : engine.log().warnings()) n += w.find(words) != std::string::npos;
  return n;
}

// Every body of the world is at a finite place.
bool allFinite(Engine& engine) {
  // Goes through all the scene's objects, with or without a body, and looks at x and y only. Both
  // infinity and NaN fail std::isfinite.
  for (const auto& o : engine.scene().objects()) {
    const Vec3 p = o->transform().position();
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  }
  return true;
}

// Declared ahead because the two types need each other: RunTimeCase takes a ComputedValue& in its
// function pointer, and ComputedValue has RunTimeCase as its parameter type.
class ComputedValue;

struct RunTimeCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table can't capture anything; they reach the
  // engine through the fixture passed in.
  void (*setUp)(ComputedValue& test);
  const char* warning;      // a part of the one warning it gives
  bool everyFrame = false;  // set up again each frame, as the Kid casts its rays
};

void PrintTo(const RunTimeCase& c, std::ostream* os) { *os << c.name; }

// PhysicsTest supplies the world and WithParamInterface adds the parameter. The using lines make
// `engine` and `make` public here, so that the table's lambdas, which are not members, can call
// them.
class ComputedValue : public PhysicsTest, public ::testing::WithParamInterface<RunTimeCase> {
 public:
  using PhysicsTest::engine;
  using PhysicsTest::make;
  /// A falling body with a box: it always takes part, so the world really steps.
  Object& body(const std::string& name, Vec2 at) { return make(name, {.position = at, .body = true}); }
  void step() { steps(1); }
};

// Most rows use inputs that look fine one by one, or are at least finite floats, and go wrong only
// when combined or used in a calculation.
const RunTimeCase kComputed[] = {
    {"NestedPositionsAddUp",
     [](ComputedValue& t) {
       // Each position is within 100000 on its own; the child's world position is 60000 + 60000 =
       // 120000.
       Object& outer = t.engine.scene().createObject("Outer");
       outer.transform().setLocalPosition({60000, 0, 0});
       t.make("Inner", {.position = {60000, 0}, .parent = &outer});
     },
     "'Inner' is at (120000, 0)"},
    {"ScaleTimesSize",
     [](ComputedValue& t) {
       // The width becomes 100000 x 10000 = 1e9, so the corners lie 5e8 from the centre.
       Object& big = t.make("Big", {.position = {0, 0}, .size = {100000, 1}});
       big.transform().setLocalScale({10000, 1, 1});
     },
     "on 'Big': a corner lies beyond"},
    {"HugeScaleWithATurn",
     [](ComputedValue& t) {
       Object& big = t.make("Turned", {.position = {0, 0}, .size = {50000, 50000}});
       big.transform().setLocalScale({10000, 10000, 1});
       big.transform().setLocalRotation(Quat::fromEuler({0, 0, 1e30f}));
     },
     "on 'Turned': a corner lies beyond"},
    {"BodyMovedFarByAScript",
     [](ComputedValue& t) {
       // The step at a valid place comes first, so the far position reaches a body that is already
       // being simulated.
       Object& kid = t.body("Kid", {0, 0});
       t.step();
       kid.transform().setPosition({1e8f, -153.5f, 0});
     },
     "'Kid' is at (1e+08, -153.5)"},
    {"SmallPieceFarFromItsBody",
     [](ComputedValue& t) {
       // Position and size are both within their limits; it is a 0.01 box placed 1000 units from
       // the origin of its body that is refused. Without a body the same distance is accepted, as
       // the last table in this file checks.
       Object& owner = t.body("Owner", {0, 0});
       Object& far = t.engine.scene().createObject("Far", &owner);
       far.transform().setLocalPosition({1000, 0, 0});
       far.addComponent<BoxCollider2D>().size = {0.01f, 0.01f};
       t.engine.scene().finishBuild();
     },
     "on 'Far': a piece lies too far from its body's origin"},
    {"HugeMassSetByAScript",
     [](ComputedValue& t) {
       // The offset moves the box's centre 2 units from the body's origin. Mass times squared
       // distance is then 3e38 x 4 = 1.2e39, past the largest float of about 3.4e38.
       Object& heavy = t.body("Heavy", {0, 0});
       heavy.getComponent<BoxCollider2D>()->offset = {2, 0};
       heavy.getComponent<Rigidbody2D>()->mass = 3e38f;
     },
     "Rigidbody2D on 'Heavy': mass 3e+38"},
    {"HugeGravityScaleSetByAScript",
     [](ComputedValue& t) {
       // The value still fits a float, but multiplying it by a gravity stronger than about 1.13
       // overflows.
       t.body("Sinker", {0, 0}).getComponent<Rigidbody2D>()->gravityScale = 3e38f;
     },
     "Rigidbody2D on 'Sinker': gravityScale 3e+38"},
    {"TinyRayRoundsOntoItsStart",
     [](ComputedValue& t) {
       // Neighbouring floats near 153.5 are about 1.5e-5 apart, so subtracting 1e-7 gives the
       // start point again and the ray has no direction.
       EXPECT_FALSE(
           t.engine.system<PhysicsWorld>()->raycast({-10.65f, -153.5f}, {0, -1}, 1e-7f, LayerMask::all()));
     },
     "so short that its end rounds back onto its start", true},
    {"RayFromFarAway",
     [](ComputedValue& t) {
       EXPECT_FALSE(t.engine.system<PhysicsWorld>()->raycast({1e8f, 0}, {0, -1}, 0.6f, LayerMask::all()));
     },
     "starts beyond the 100000 units", true},
};

// The set-up runs once before the first step, and for everyFrame rows again after each of the 20
// steps, 21 times in all. Exactly one warning must come of it: none would mean the value was
// dropped silently, more would flood the log.
TEST_P(ComputedValue, IsHeldOrLeftOutWithOneWarningAndTheWorldStepsOn) {
  body("Witness", {-50, 0});
  GetParam().setUp(*this);
  for (int i = 0; i < 20; ++i) {
    steps(1);
    if (GetParam().everyFrame) GetParam().setUp(*this);
  }
  EXPECT_EQ(warningsWith(engine, GetParam().warning), 1)
      << (engine.log().warnings().empty() ? std::string("no warnings") : engine.log().warnings().back());
  EXPECT_TRUE(allFinite(engine));
  // The witness fell freely the whole time: the world kept stepping.
  EXPECT_LT(engine.scene().find("Witness")->transform().position().y, -0.5f);
}

INSTANTIATE_TEST_SUITE_P(Table, ComputedValue, ::testing::ValuesIn(kComputed),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PhysicsTest, ValidShapesAndPosesPassTheGuardUnchanged) {
  // A concave polygon near the edge of the world splits into as many pieces as at the origin,
  // and a body with an offset box keeps its pose.
  std::map<const Object*, int> pieces;
  // Index 0 is the reference near the origin, index 1 the same polygon near the edge. Its farthest
  // corner is at x = 99992, still inside 100000, where neighbouring floats are about 0.008 apart.
  Object* hooks[2];
  for (int i = 0; i < 2; ++i) {
    hooks[i] = &engine.scene().createObject("Hook");
    hooks[i]->transform().setLocalPosition(i == 0 ? Vec3{0, 5, 0} : Vec3{99990, -99990, 0});
    hooks[i]->addComponent<PolygonCollider2D>().points = {{0, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}};
  }
  Object& kid = make("Kid", {.position = {3, 0}, .body = true});
  kid.getComponent<BoxCollider2D>()->offset = {0.3f, 0};
  steps(3);
  EXPECT_TRUE(engine.log().warnings().empty()) << engine.log().warnings()[0];
  world->forEachDebugShape([&](const DebugShape& s) { ++pieces[s.object]; });
  // Shows that the polygon really was split; otherwise the equality below would also hold if both
  // hooks had been left out with no pieces.
  EXPECT_GT(pieces[hooks[0]], 1);
  EXPECT_EQ(pieces[hooks[1]], pieces[hooks[0]]);
  // Only x is compared, since the body falls along y during the three steps.
  EXPECT_NEAR(kid.transform().position().x, 3.0f, 1e-5f);
}

TEST(PhysicsLimitsGuard, PolygonProblemsMirrorWhatTheSimulationRefuses) {
  struct Case {
    std::vector<Vec2> corners;
    bool onBody;
    const char* words;  // "" when the simulation takes it
  };
  // Rows differ from a valid shape in one respect where possible. (0.001, 0.001) is about 0.0014
  // from the first corner, under 0.0025; the sliver keeps its corners 0.005 apart but has an area
  // of only 5e-7. The small triangle at x = 1000 appears twice, and only `onBody` decides whether
  // it is refused. NaN compares false with everything, so the range check must be one that NaN
  // cannot pass.
  const Case cases[] = {
      {{{0, 0}, {1, 0}, {0, 1}}, true, ""},
      {{{0, 0}, {1, 0}}, false, "2 corners"},
      {{{0, 0},
        {1, 0},
        {1, 1},
        {0.5f, 1.2f},
        {0, 1},
        {-0.2f, 0.8f},
        {-0.3f, 0.5f},
        {-0.2f, 0.2f},
        {-0.1f, 0.1f}},
       false,
       "9 corners"},
      {{{0, 0}, {1, 0}, {1, 1}, {0.001f, 0.001f}}, false, "closer than 0.0025"},
      {{{0, 0}, {1, 0}, {2, 1e-7f}}, false, "on one line"},
      {{{0, 0}, {2, 0}, {1, 1}, {2, 2}, {0, 2}}, false, "not convex"},
      {{{0, 0}, {0.01f, 0}, {0.005f, 0.0001f}}, false, "no area"},
      {{{1000, 0}, {1000.01f, 0}, {1000, 0.01f}}, false, ""},
      {{{1000, 0}, {1000.01f, 0}, {1000, 0.01f}}, true, "too far from its body's origin"},
      {{{0, 0}, {NAN, 0}, {0, 1}}, false, "beyond"},
  };
  for (const Case& c : cases) {
    const std::string problem = PhysicsLimits::polygonProblem(c.corners, c.onBody);
    // Needs its own branch: searching for an empty string always succeeds at position 0, so the
    // find below would accept any problem text.
    if (*c.words == '\0')
      EXPECT_EQ(problem, "") << c.corners.size() << " corners";
    else
      EXPECT_NE(problem.find(c.words), std::string::npos) << problem << " (wanted " << c.words << ")";
  }
  EXPECT_EQ(PhysicsLimits::chainProblem(std::vector<Vec2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}), "");
  // Chains need a wider gap than polygons: 0.004 is refused here, though it is above the 0.0025
  // asked of polygon corners.
  EXPECT_NE(
      PhysicsLimits::chainProblem(std::vector<Vec2>{{0, 0}, {0.004f, 0}, {0, 1}}).find("closer than 0.005"),
      std::string::npos);
  EXPECT_NE(PhysicsLimits::chainProblem(std::vector<Vec2>{{0, 0}, {2e5f, 0}, {0, 1}}).find("beyond"),
            std::string::npos);
}

}  // namespace
