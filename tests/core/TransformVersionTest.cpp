// Transform::version(): consumers rely on it changing with every change up the parent chain.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

TEST(TransformVersion, ChangesWithOwnAndParentChangesAndAfterAMoveToAnotherParent) {
  Engine engine;
  Scene& scene = engine.scene();
  Object& busy = scene.createObject("busy");
  Object& quiet = scene.createObject("quiet");
  Object& child = scene.createObject("child", &busy);
  scene.finishBuild();
  // The old parent has changed more often than the new one; the child's version must still
  // move when it changes parent (a sum of change counts could land on the old value).
  for (int i = 0; i < 3; ++i) busy.transform().setLocalPosition({float(i), 0, 0});
  std::uint64_t seen = child.transform().version();
  child.setParent(&quiet);
  EXPECT_NE(child.transform().version(), seen);
  seen = child.transform().version();
  quiet.transform().setLocalPosition({1, 2, 0});
  EXPECT_GT(child.transform().version(), seen);
  seen = child.transform().version();
  busy.transform().setLocalPosition({9, 9, 0});  // no longer a parent: no change
  EXPECT_EQ(child.transform().version(), seen);
}

// A set that stores the value already held is no change: the physics world re-poses bodies and
// the drawing stops interpolating on every change of version.
TEST(TransformVersion, ASetToTheHeldValueChangesNothingAndAnyOtherValueDoes) {
  Engine engine;
  Scene& scene = engine.scene();
  Object& o = scene.createObject("o");
  o.transform().setLocalPosition({1, 2, 3});
  o.transform().setLocalEulerAngles({0, 180, 0});
  o.transform().setLocalScale({2, 2, 1});
  scene.finishBuild();
  struct Case {
    const char* name;
    std::function<void(Transform&)> same;
    std::function<void(Transform&)> other;
  };
  const Case cases[] = {
      {"localPosition", [](Transform& t) { t.setLocalPosition(t.localPosition()); },
       [](Transform& t) {
         t.setLocalPosition(t.localPosition() + Vec3{0.5f, 0, 0});
       }},
      {"position", [](Transform& t) { t.setPosition(t.position()); },
       [](Transform& t) {
         t.setPosition(t.position() + Vec3{0, 1, 0});
       }},
      // The Kid turning to the way it already faces, every frame.
      {"eulerAngles",
       [](Transform& t) {
         t.setLocalEulerAngles({0, 180, 0});
       },
       [](Transform& t) {
         t.setLocalEulerAngles({0, 0, 0});
       }},
      {"rotation", [](Transform& t) { t.setRotation(t.rotation()); },
       [](Transform& t) {
         t.setRotation(Quat::fromEuler({0, 0, 90}));
       }},
      {"positionAndRotation", [](Transform& t) { t.setPositionAndRotation(t.position(), t.rotation()); },
       [](Transform& t) {
         t.setPositionAndRotation(t.position(), Quat::fromEuler({0, 0, 45}));
       }},
      {"rotate",
       [](Transform& t) {
         t.rotate({0, 0, 0});
       },
       [](Transform& t) {
         t.rotate({0, 0, 5});
       }},
      {"localScale", [](Transform& t) { t.setLocalScale(t.localScale()); },
       [](Transform& t) {
         t.setLocalScale({-2, 2, 1});
       }},
      // Bit for bit: -0 over +0 is a new value.
      {"signedZero",
       [](Transform& t) {
         t.setLocalPosition({0, 0, 0});
       },
       [](Transform& t) {
         t.setLocalPosition({-0.0f, 0, 0});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform& t = o.transform();
    c.same(t);  // where the case sets a value of its own, it is held from here on
    (void)scene.takeChanged();
    const std::uint64_t seen = t.version();
    const Vec3 p = t.localPosition();
    const Quat q = t.localRotation();
    c.same(t);
    EXPECT_EQ(t.version(), seen);
    const Vec3 p2 = t.localPosition();
    EXPECT_EQ(std::memcmp(&p, &p2, sizeof p), 0);
    EXPECT_EQ(t.localRotation(), q);
    EXPECT_TRUE(scene.takeChanged().empty());  // nothing for the physics world either
    c.other(t);
    EXPECT_GT(t.version(), seen);
    EXPECT_EQ(scene.takeChanged(), std::vector<Object*>{&o});
  }
}

TEST(TransformVersion, AMoveToAnotherParentIsAChangeEvenWhenTheLocalValuesStayTheSame) {
  Engine engine;
  Scene& scene = engine.scene();
  Object& a = scene.createObject("a");
  Object& b = scene.createObject("b");
  Object& child = scene.createObject("child", &a);
  child.transform().setLocalPosition({1, 0, 0});
  scene.finishBuild();
  for (bool keepWorldPose : {true, false}) {
    SCOPED_TRACE(keepWorldPose);
    const std::uint64_t seen = child.transform().version();
    (void)scene.takeChanged();
    child.setParent(child.parent() == &a ? &b : &a, keepWorldPose);  // both parents sit at the origin
    EXPECT_EQ(child.transform().localPosition(), (Vec3{1, 0, 0}));
    EXPECT_NE(child.transform().version(), seen);
    EXPECT_EQ(scene.takeChanged(), std::vector<Object*>{&child});
  }
}

// Under a turned, moved parent, both at once leave exactly what the two sets one after the
// other leave.
TEST(TransformVersion, PositionAndRotationAtOnceEqualTheTwoSets) {
  Engine engine;
  Scene& scene = engine.scene();
  Object& parent = scene.createObject("parent");
  parent.transform().setLocalPosition({3, -1, 0});
  parent.transform().setLocalEulerAngles({0, 180, 30});
  Object& a = scene.createObject("a", &parent);
  Object& b = scene.createObject("b", &parent);
  scene.finishBuild();
  const Vec3 p{1.5f, 2.25f, 0.5f};
  const Quat q = Quat::fromEuler({0, 0, 70});
  a.transform().setPosition(p);
  a.transform().setRotation(q);
  b.transform().setPositionAndRotation(p, q);
  const Vec3 pa = a.transform().localPosition(), pb = b.transform().localPosition();
  const Quat qa = a.transform().localRotation(), qb = b.transform().localRotation();
  EXPECT_EQ(std::memcmp(&pa, &pb, sizeof pa), 0);
  EXPECT_EQ(std::memcmp(&qa, &qb, sizeof qa), 0);
}
