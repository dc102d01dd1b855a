// Frame order and object life cycle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/ProgramState.h"

using namespace engine;

namespace {

// Steps an Engine by hand and checks which component hooks the scene calls, in what order, and
// when objects wake, are found and go away. The test components append a line to this shared log
// from their hooks, and the tests compare the log with an expected list. It outlives a single
// test, so SetUp empties it, and tests clear it again before the stretch they look at. Scenes
// built by hand need finishBuild() before the first step. Handles taken early show afterwards
// whether an object is really gone.
std::vector<std::string> g_calls;

// Logs its hooks under an id, so that one list can show how the calls of several components
// interleave, as in "b.fixed", "c.fixed".
class Recorder : public Component {
 public:
  explicit Recorder(std::string id) : id_(std::move(id)) {}
  void awake() override { g_calls.push_back(id_ + ".awake"); }
  void onEnable() override { g_calls.push_back(id_ + ".enable"); }
  void onDisable() override { g_calls.push_back(id_ + ".disable"); }
  void start() override { g_calls.push_back(id_ + ".start"); }
  void update() override { g_calls.push_back(id_ + ".update"); }
  void fixedUpdate() override { g_calls.push_back(id_ + ".fixed"); }
  void lateUpdate() override { g_calls.push_back(id_ + ".late"); }
  void onDestroy() override { g_calls.push_back(id_ + ".destroy"); }

 private:
  std::string id_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_calls.clear();
    engine_.log().setQuiet(true);
  }
  Engine engine_;
  Scene& scene() { return engine_.scene(); }
};

TEST_F(LifecycleTest, StartRunsBeforeFirstUpdateAndPhasesKeepTheirOrder) {
  Object& a = scene().createObject("a");
  a.addComponent<Recorder>("a");
  scene().finishBuild();
  // finishBuild() wakes and enables at once, while start waits for the first step.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.awake", "a.enable"}));
  g_calls.clear();
  engine_.step(0.02);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.start", "a.fixed", "a.update", "a.late"}));
  g_calls.clear();
  engine_.step(0.01);  // half a fixed step: no physics step this frame
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.update", "a.late"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesAndStartsOnFirstActivation) {
  Object& parent = scene().createObject("parent");
  Object& child = scene().createObject("child", &parent);
  child.addComponent<Recorder>("c");
  // Only the parent is switched off, yet the child counts as inactive too, so neither
  // finishBuild() nor the step calls anything on it.
  parent.setActive(false);
  scene().finishBuild();
  engine_.step(0.02);
  EXPECT_TRUE(g_calls.empty());
  parent.setActive(true);
  // Awake and enable run inside setActive() itself, before any step; start still waits for the
  // next frame.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.awake", "c.enable"}));
  g_calls.clear();
  engine_.step(0.02);
  EXPECT_EQ(g_calls.front(), "c.start");
  g_calls.clear();
  parent.setActive(false);
  parent.setActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.disable", "c.enable"}));  // no second awake
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndHandlesReadAbsent) {
  Object& a = scene().createObject("a");
  a.addComponent<Recorder>("a");
  Object& child = scene().createObject("child", &a);
  scene().finishBuild();
  ObjectRef ra = a.ref();
  ObjectRef rc = child.ref();
  auto comp = a.getComponentRef<Recorder>();
  engine_.step(0.02);
  g_calls.clear();
  scene().destroy(a);
  EXPECT_TRUE(ra);  // still there for the rest of the frame
  engine_.step(0.02);
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rc);  // children go with their parent
  EXPECT_FALSE(comp);
  // destroy() was called before this step, and the object still gets the whole frame: fixed,
  // update and late. Only then do disable and destroy follow, in that order.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.fixed", "a.update", "a.late", "a.disable", "a.destroy"}));
  EXPECT_EQ(scene().objects().size(), 0u);
}

TEST_F(LifecycleTest, DestroyAfterSecondsCountsGameTime) {
  Object& a = scene().createObject("a");
  scene().finishBuild();
  ObjectRef ra = a.ref();
  scene().destroyAfter(a, 0.1);
  int frames = 0;
  // The cap of 100 makes an object that is never destroyed fail the count below and not hang the
  // test.
  while (ra && frames < 100) {
    engine_.step(0.02);
    ++frames;
  }
  EXPECT_EQ(frames, 6);  // due at t = 0.1, the sixth frame's end
}

TEST_F(LifecycleTest, FindWithTagSkipsInactiveAndComparesWholeString) {
  Object& a = scene().createObject("a");
  a.setTag("Player");
  Object& b = scene().createObject("b");
  // Differs from the other tag only in case. Once a is switched off, a lookup that ignored case
  // would find b and not return null.
  b.setTag("player");
  scene().finishBuild();
  EXPECT_EQ(scene().findWithTag("Player"), &a);
  EXPECT_EQ(scene().findWithTag("Playe"), nullptr);
  a.setActive(false);
  EXPECT_EQ(scene().findWithTag("Player"), nullptr);
}

TEST_F(LifecycleTest, SceneLoadHappensAfterTheFrameAndRebuildsFreshObjects) {
  int builds = 0;
  // The position in the list is the scene index, so the counting builder is scene 1. It runs anew
  // on each load, which is what builds counts.
  engine_.setScenes({[](Scene&) {},
                     [&](Scene& s) {
                       ++builds;
                       s.createObject("kid").setTag("Player");
                     }});
  ASSERT_TRUE(engine_.loadSceneNow(1));
  // Both loads make an object with the same tag, so a tag lookup cannot tell them apart. This
  // handle can: it goes absent when the first object is replaced.
  ObjectRef first = scene().findWithTag("Player")->ref();
  engine_.requestLoad(1);
  // requestLoad() only notes the wish. The old scene stays whole until the step has finished,
  // unlike loadSceneNow() above, which builds at once.
  EXPECT_EQ(builds, 1);
  EXPECT_TRUE(first);
  engine_.step(0.02);
  EXPECT_EQ(builds, 2);
  EXPECT_FALSE(first);
  EXPECT_NE(scene().findWithTag("Player"), nullptr);
  EXPECT_EQ(engine_.sceneIndex(), 1);
}

// Each class names the hooks it has; the scene calls those alone.
class Quiet : public Component {};
class OnlyLate : public Component {
 protected:
  void lateUpdate() override { g_calls.push_back("late"); }
};
class Stepper : public Component {
 protected:
  void fixedUpdate() override { g_calls.push_back("fixed"); }
};
class InheritsStep : public Stepper {};  // the base's hook is its own
// Overrides nothing, but as a final class it is expected to report kAllFrameHooks: a hook too many
// costs an empty call, while one too few would lose a real one.
class Sealed final : public Component {};
class PrivateHook : public Component {
  void update() override { g_calls.push_back("private"); }
};

TEST_F(LifecycleTest, AClassHasTheHooksItOrABaseOverridesAndOnlyThoseAreCalled) {
  struct Case {
    const char* name;
    std::uint8_t hooks;
    std::uint8_t expected;
    bool orMore;  // a class that may not be looked into may count as having every hook
  };
  const Case cases[] = {
      {"Quiet", hooksOf<Quiet>(), 0, false},
      {"OnlyLate", hooksOf<OnlyLate>(), kLateUpdateHook, false},
      {"InheritsStep", hooksOf<InheritsStep>(), kFixedUpdateHook, false},
      {"Recorder", hooksOf<Recorder>(), kAllFrameHooks, false},
      {"Sealed", hooksOf<Sealed>(), kAllFrameHooks, false},
      {"PrivateHook", hooksOf<PrivateHook>(), kUpdateHook, true},
  };
  for (const Case& c : cases) {
    // Masking with the expected bits lets a class report extra hooks and still pass, but a missing
    // expected bit fails.
    if (c.orMore)
      EXPECT_EQ(c.hooks & c.expected, c.expected) << c.name;
    else
      EXPECT_EQ(c.hooks, c.expected) << c.name;
  }

  Object& o = scene().createObject("o");
  // addComponent is told the concrete class, so the component carries the narrow set of hooks,
  // here only the one inherited from Stepper.
  EXPECT_EQ(o.addComponent<InheritsStep>().frameHooks(), kFixedUpdateHook);
  o.addComponent<Quiet>();
  o.addComponent<OnlyLate>();
  o.addComponent<PrivateHook>();
  auto made = std::make_shared<OnlyLate>();  // made elsewhere: every hook, to be safe
  o.attach(made);
  EXPECT_EQ(made->frameHooks(), kAllFrameHooks);
  scene().finishBuild();
  engine_.step(0.02);
  // Phases decide the order, not the order of adding: the fixed hook comes first, then the update,
  // then the late ones. "late" appears twice, once for the OnlyLate added by type and once for the
  // attached one.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"fixed", "private", "late", "late"}));
}

// Calls during a frame go to the components there when each phase began, switched on and
// started; a component added in a phase starts in the next frame, one switched off or destroyed
// in a phase gets no more calls from then on (destroyed: once the frame has ended).
class Meddler : public Component {
 public:
  // Both pointers are borrowed and must be set before the second update. That is the only frame
  // that uses them; other is destroyed at its end, so neither may be followed later.
  Object* other = nullptr;
  Component* victim = nullptr;
  int frame = 0;

 protected:
  void update() override {
    g_calls.push_back("m.update");
    // The first update only counts, so that the other components have started and run a normal
    // frame before anything is changed. From the third on it does nothing again.
    if (++frame != 2) return;
    other->addComponent<Recorder>("new");
    victim->setEnabled(false);
    scene().destroy(*other);
  }
  Scene& scene() { return object().scene(); }
};

TEST_F(LifecycleTest, ComponentsAddedSwitchedOffOrDestroyedMidFrameAreCalledAsBefore) {
  // Created before b and c, so that its update comes ahead of theirs and the changes it makes can
  // still affect them in the same phase.
  Object& a = scene().createObject("a");
  auto& m = a.addComponent<Meddler>();
  Object& b = scene().createObject("b");
  b.addComponent<Recorder>("b");
  Object& c = scene().createObject("c");
  auto& off = c.addComponent<Recorder>("c");
  m.other = &b;
  m.victim = &off;
  scene().finishBuild();
  engine_.step(0.02);
  g_calls.clear();
  engine_.step(0.02);
  // Both fixed calls come before the changes. The new component wakes and is enabled inside
  // m.update, but never starts, as its object dies with this frame. c is switched off before its
  // turn and gets neither update nor late, while b, though marked for destruction, gets both. At
  // the end of the frame both components on b are disabled before either is destroyed.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b.fixed", "c.fixed", "m.update", "new.awake", "new.enable",
                                               "c.disable", "b.update", "b.late", "b.disable", "new.disable",
                                               "b.destroy", "new.destroy"}));
  g_calls.clear();
  engine_.step(0.02);
  // b is gone and c is still switched off, so only the Meddler is left to call.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"m.update"}));
}

}  // namespace
