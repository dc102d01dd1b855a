// Trigger zones: what reports, when, how often and to whom.
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/physics/PolygonCollider2D.h"

using namespace physics_test;
using Reports = std::vector<std::string>;

// Places colliders that overlap or pass each other, steps the world and compares the text log of
// trigger reports. Objects from make() carry a TriggerLog that appends to the fixture's shared
// list, and take() returns that list and empties it, so a comparison covers only what came since
// the last take(). Comparing whole lists checks the number, order and receiver of reports at once.
// Later tests add small components that change or query the world from inside a callback or a
// frame's update.
TEST_F(PhysicsTest, BodyFallingThroughAZoneEntersOnceAndLeavesOnceBothSidesTold) {
  make("zone", {.position = {0, 0}, .size = {4, 1}, .trigger = true});
  // The kid's lower edge starts at 2 - 0.45 = 1.55, above the zone's top at 0.5, so the enter has
  // to come from the fall and not from the starting position.
  Object& kid = make("kid", {.position = {0, 2}, .size = {0.8f, 0.9f}, .body = true});
  std::vector<Reports> perStep;
  // The cap of 200 steps, 4 s, ends the loop if the kid never falls far enough.
  while (kid.transform().position().y > -3.0f && perStep.size() < 200) {
    steps(1);
    perStep.push_back(take());
  }
  Reports all;
  for (const auto& r : perStep) all.insert(all.end(), r.begin(), r.end());
  EXPECT_EQ(all, (Reports{"zone enter kid", "kid enter zone", "zone exit kid", "kid exit zone"}));
}

// Every way a collider can stop overlapping a zone gives exactly one exit, whichever side goes.
enum class Leave { MoveAway, SwitchOff, DisableCollider, Destroy };
// An object that is switched off or destroyed hears nothing of its own exit, so those rows expect
// one report. The other rows expect two, because both objects are still active.
struct LeaveCase {
  const char* name;
  Leave how;
  bool zoneGoes;  // the zone leaves instead of the body
  Reports expected;
  friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
};

class LeaveTest : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveTest, ReportsOneExitWhereTheOtherSideStillExists) {
  const LeaveCase& c = GetParam();
  Object& zone = make("zone", {.position = {0, 0}, .size = {4, 4}, .trigger = true});
  Object& kid = make("kid", {.position = {0, 0}, .body = true, .gravityScale = 0});
  steps(3);
  // Checks that the pair exists, and empties the list so that the final comparison holds exits
  // only.
  ASSERT_EQ(take(), (Reports{"zone enter kid", "kid enter zone"}));
  Object& goer = c.zoneGoes ? zone : kid;
  switch (c.how) {
    case Leave::MoveAway:
      // The zone reaches 2 units from its centre and the kid 0.5, so 20 units apart is well clear
      // whichever of them moves.
      goer.transform().setPosition({20, 0, 0});
      break;
    case Leave::SwitchOff:
      goer.setActive(false);
      break;
    case Leave::DisableCollider:
      goer.getComponent<Collider2D>()->setEnabled(false);
      break;
    case Leave::Destroy:
      // The reference goer must not be used after this call.
      engine.scene().destroy(goer);
      break;
  }
  // Several steps, so that an exit repeated on a later step would show up as an extra report.
  steps(5);
  EXPECT_EQ(take(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeaveTest,
    ::testing::Values(
        LeaveCase{"BodyMovesAway", Leave::MoveAway, false, {"zone exit kid", "kid exit zone"}},
        LeaveCase{"ZoneMovesAway", Leave::MoveAway, true, {"zone exit kid", "kid exit zone"}},
        LeaveCase{"BodySwitchedOff", Leave::SwitchOff, false, {"zone exit kid"}},
        LeaveCase{"ZoneSwitchedOff", Leave::SwitchOff, true, {"kid exit zone"}},
        // A collider switched off by itself: its own object stays and is told too.
        LeaveCase{"BodyColliderDisabled", Leave::DisableCollider, false, {"zone exit kid", "kid exit zone"}},
        LeaveCase{"ZoneColliderDisabled", Leave::DisableCollider, true, {"zone exit kid", "kid exit zone"}},
        LeaveCase{"BodyDestroyed", Leave::Destroy, false, {"zone exit kid"}},
        LeaveCase{"ZoneDestroyed", Leave::Destroy, true, {"kid exit zone"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(PhysicsTest, ReenabledColliderEntersAgain) {
  make("zone", {.position = {0, 0}, .size = {4, 4}, .trigger = true});
  Object& kid = make("kid", {.position = {0, 0}, .body = true, .gravityScale = 0});
  steps(2);
  // Drops the first pair of enters, which are not under test here.
  take();
  kid.setActive(false);
  steps(2);
  kid.setActive(true);
  steps(2);
  // The kid is inactive when the overlap ends, so only the zone logs the exit; both sides log the
  // new enter.
  EXPECT_EQ(take(), (Reports{"zone exit kid", "zone enter kid", "kid enter zone"}));
}

// The matrix: who reports to whom, by the bodies' types (no body: static).
struct MatrixCase {
  const char* name;
  // When false, the object gets no Rigidbody2D and zoneType is not read.
  bool zoneBody;
  BodyType zoneType;
  bool otherBody;
  BodyType otherType;
  bool otherTrigger;
  bool reports;
  friend void PrintTo(const MatrixCase& c, std::ostream* os) { *os << c.name; }
};

class MatrixTest : public PhysicsTest, public ::testing::WithParamInterface<MatrixCase> {};

TEST_P(MatrixTest, MovingSideMakesAReport) {
  const MatrixCase& c = GetParam();
  // The other collider slides through the zone by its velocity (or sits in it when static).
  Object& zone = make("zone", {.position = {0, 0},
                               .size = {2, 2},
                               .trigger = true,
                               .body = c.zoneBody,
                               .type = c.zoneType,
                               .gravityScale = 0});
  // The zone is 2 wide and this box 1, so they overlap while their centres are less than 1.5
  // apart. The 3 units between them at the start keep the first step free of reports.
  Object& other = make("other", {.position = {-3, 0},
                                 .trigger = c.otherTrigger,
                                 .body = c.otherBody,
                                 .type = c.otherType,
                                 .gravityScale = 0});
  // One side has to be given a velocity. A row whose other side is static must therefore give the
  // zone a body, or the lookup of its Rigidbody2D below finds none.
  const bool otherMoves = c.otherBody && c.otherType != BodyType::Static;
  if (otherMoves)
    other.getComponent<Rigidbody2D>()->setVelocity({5, 0});
  else
    zone.getComponent<Rigidbody2D>()->setVelocity({-5, 0});
  steps(80);  // 1.6 s at 5 units per second: in and out again
  if (c.reports)
    EXPECT_EQ(take(),
              (Reports{"zone enter other", "other enter zone", "zone exit other", "other exit zone"}));
  else
    EXPECT_EQ(take(), Reports{});
}

// In each row at least one side is a kinematic or dynamic body; the test after this table covers a
// pair with neither.
INSTANTIATE_TEST_SUITE_P(
    Pairs, MatrixTest,
    ::testing::Values(MatrixCase{"DynamicIntoStaticZone", false, BodyType::Static, true, BodyType::Dynamic,
                                 false, true},
                      MatrixCase{"KinematicIntoStaticZone", false, BodyType::Static, true,
                                 BodyType::Kinematic, false, true},
                      MatrixCase{"KinematicZoneOverStaticCollider", true, BodyType::Kinematic, false,
                                 BodyType::Static, false, true},
                      MatrixCase{"KinematicZoneOverStaticBody", true, BodyType::Kinematic, true,
                                 BodyType::Static, false, true},
                      MatrixCase{"KinematicIntoKinematicZone", true, BodyType::Kinematic, true,
                                 BodyType::Kinematic, false, true},
                      MatrixCase{"KinematicTriggerIntoStaticZone", false, BodyType::Static, true,
                                 BodyType::Kinematic, true, true},
                      MatrixCase{"DynamicIntoKinematicZone", true, BodyType::Kinematic, true,
                                 BodyType::Dynamic, false, true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(PhysicsTest, StaticZoneMovedOverStaticColliderReportsNothing) {
  Object& zone = make("zone", {.position = {-5, 0}, .trigger = true});
  make("wall", {.position = {0, 0}});
  for (int i = 0; i < 10; ++i) {
    // At i = 5 the zone lies exactly on the wall, so the silence comes from both being static and
    // not from a lack of overlap.
    zone.transform().setPosition({-5.0f + float(i), 0, 0});
    steps(1);
  }
  EXPECT_EQ(take(), Reports{});
}

TEST_F(PhysicsTest, OneReportPerColliderPairEvenForAConcaveMultiPiecePolygon) {
  make("zone", {.position = {0, 0}, .size = {6, 6}, .trigger = true});
  // Built by hand because make() would add a box collider; the log and finishBuild() must then be
  // added here as well.
  Object& kid = engine.scene().createObject("kid");
  kid.transform().setPosition({0, 0, 0});
  kid.addComponent<Rigidbody2D>().gravityScale = 0;
  // An L: concave, so it is split into several pieces, all inside the zone.
  kid.addComponent<PolygonCollider2D>().points = {{0, 0}, {2, 0}, {2, 0.5f}, {0.5f, 0.5f}, {0.5f, 2}, {0, 2}};
  kid.addComponent<TriggerLog>(&reports);
  engine.scene().finishBuild();
  steps(3);
  int pieces = 0;
  world->forEachDebugShape([&](const DebugShape& s) { pieces += s.object == &kid; });
  // Guards the test itself: with a single piece, one report per pair would prove nothing about
  // merging pieces.
  EXPECT_GT(pieces, 1);
  EXPECT_EQ(take(), (Reports{"zone enter kid", "kid enter zone"}));
}

// zoneB is made before zoneA, so creation order and name order differ and only the first gives
// this list. Both sides of one pair are told before the next pair starts.
TEST_F(PhysicsTest, ReportsOfOneStepGoOutInCollidersCreationOrder) {
  make("zoneB", {.position = {0, 0}, .size = {4, 4}, .trigger = true});
  make("zoneA", {.position = {0, 0}, .size = {4, 4}, .trigger = true});
  make("kid", {.position = {0, 0}, .body = true, .gravityScale = 0});
  steps(2);
  EXPECT_EQ(take(), (Reports{"zoneB enter kid", "kid enter zoneB", "zoneA enter kid", "kid enter zoneA"}));
}

// testConfig() makes kPlayer and kBullet ignore each other; the two boxes share a centre, so only
// that rule keeps them silent.
TEST_F(PhysicsTest, LayersThatIgnoreEachOtherNeverReport) {
  make("zone", {.position = {0, 0}, .size = {4, 4}, .trigger = true, .layer = kPlayer});
  make("bullet", {.position = {0, 0}, .body = true, .gravityScale = 0, .layer = kBullet});
  steps(3);
  EXPECT_EQ(take(), Reports{});
}

// A handler that switches its own zone off (the way traps spend themselves) in the middle of a
// step's reports: later reports of that pair must not follow its exit.
class SwitchOffOnEnter : public Component {
 public:
  // Runs while the step's reports are still going out, so the pair ends before the other side has
  // had its enter.
  void onTriggerEnter(Collider2D&) override { object().setActive(false); }
};

TEST_F(PhysicsTest, ZoneSwitchingItselfOffOnEnterGivesEnterThenExitOnly) {
  Object& zone = make("zone", {.position = {0, 0}, .size = {4, 4}, .trigger = true});
  zone.addComponent<SwitchOffOnEnter>();
  make("kid", {.position = {0, 0}, .body = true, .gravityScale = 0});
  steps(3);
  // The kid gets an exit with no enter before it: its pending enter is dropped once the zone is
  // off. The zone, now inactive, gets no exit.
  EXPECT_EQ(take(), (Reports{"zone enter kid", "kid exit zone"}));
}

// Colliders that join mid-frame take part in the very next step.
class SpawnInUpdate : public Component {
 public:
  // The list is borrowed and must outlive this component.
  explicit SpawnInUpdate(std::vector<std::string>* out) : out_(out) {}
  void update() override {
    // update() runs again in later frames; without this flag each one would spawn another object.
    if (done_) return;
    done_ = true;
    Object& o = object().scene().createObject("spawned");
    o.addComponent<Rigidbody2D>().gravityScale = 0;
    o.addComponent<BoxCollider2D>();
    o.addComponent<TriggerLog>(out_);
    // Finishes the new object within this same frame, so that its collider is ready for the next
    // step.
    object().scene().finishBuild();
  }

 private:
  std::vector<std::string>* out_;
  bool done_ = false;
};

TEST_F(PhysicsTest, ColliderMadeDuringAFrameIsReportedAfterTheNextStep) {
  Object& zone = make("zone", {.position = {0, 0}, .size = {4, 4}, .trigger = true});
  zone.addComponent<SpawnInUpdate>(&reports);
  steps(1);  // spawned in this frame's update, after its step
  EXPECT_EQ(take(), Reports{});
  steps(1);
  // The enter comes on the first step that could see the new collider, not one step later.
  EXPECT_EQ(take(), (Reports{"zone enter spawned", "spawned enter zone"}));
}

TEST_F(PhysicsTest, SceneUnloadDropsPairsWithoutReports) {
  // This builder runs once for each load, and both scenes write to the same list.
  engine.setScenes({[&](Scene& s) {
    Object& zone = s.createObject("zone");
    zone.addComponent<BoxCollider2D>().isTrigger = true;
    zone.addComponent<TriggerLog>(&reports);
    Object& kid = s.createObject("kid");
    kid.addComponent<Rigidbody2D>().gravityScale = 0;
    kid.addComponent<BoxCollider2D>();
    kid.addComponent<TriggerLog>(&reports);
  }});
  ASSERT_TRUE(engine.loadSceneNow(0));
  steps(2);
  EXPECT_EQ(take(), (Reports{"zone enter kid", "kid enter zone"}));
  // Only asks for the load; the old scene still lives through the step that follows.
  engine.requestLoad(0);
  steps(1);  // the reload happens at the end of this frame: no exits for the old scene
  steps(2);
  // An exit from the old scene would stand before these two lines, and a pair carried over would
  // leave them out.
  EXPECT_EQ(take(), (Reports{"zone enter kid", "kid enter zone"}));
  // Two and not four: the old scene's colliders have left the world.
  EXPECT_EQ(world->colliderCount(), 2u);
}

// A handler that casts a ray while a collider is leaving must not bring that collider back.
class RayOnExit : public Component {
 public:
  void onTriggerExit(Collider2D&) override {
    hit = object()
              .scene()
              .engine()
              .system<PhysicsWorld>()
              ->raycast({0, 5}, {0, -1}, 10, LayerMask::all())
              .has_value();
  }
  // Starts true, so that a false afterwards also proves the handler ran.
  bool hit = true;
};

TEST_F(PhysicsTest, RayCastFromAnExitHandlerDoesNotSeeTheLeavingCollider) {
  // Spans x from -1 to 7, so it covers the kid at x = 0. The probe's ray passes through it there
  // without a hit, as it is a trigger.
  Object& zone = make("zone", {.position = {3, 0}, .size = {8, 2}, .trigger = true});
  auto& probe = zone.addComponent<RayOnExit>();
  Object& kid = make("kid", {.position = {0, 0}, .body = true, .gravityScale = 0});
  steps(2);
  kid.getComponent<Collider2D>()->setEnabled(false);
  // Checked before any further step: the exit is delivered inside the setEnabled(false) call.
  EXPECT_FALSE(probe.hit);
  steps(2);
  // Looks again after two steps, in case the cast made during the exit had put the collider back.
  EXPECT_FALSE(world->raycast({0, 5}, {0, -1}, 10, LayerMask::all()));
  EXPECT_EQ(world->colliderCount(), 1u);
}
