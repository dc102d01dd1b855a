// The debug checks on documented contracts: each kind stops the program with the place and the
// contract it broke. Built without checks (a plain Release build) there is nothing to see.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "tests/core/SceneTestComponents.h"

using namespace engine;

namespace {

// Breaks documented contracts on components, handles and registered methods, and expects the
// process to die with a message naming the contract. EXPECT_DEATH runs its statement in a child
// process, so the test itself goes on afterwards with its state unchanged. Legal uses stand beside
// the broken ones, to show that the check fires on the misuse alone. The patterns match the line
// number as [0-9]+, so edits to the engine sources do not upset them.
class Plain : public Component {};

class ContractChecks : public ::testing::Test {
 protected:
  void SetUp() override {
#if !SNARE_CHECKS
    // A skip in SetUp keeps the test body from running. Without the checks, the bodies would go
    // through with the invalid calls and not stop at them.
    GTEST_SKIP() << "this build has no contract checks";
#endif
    engine_.log().setQuiet(true);
  }
  Engine engine_;
};

TEST_F(ContractChecks, AComponentsObjectIsOnlyReachedWhileItSitsOnOne) {
  auto loose = std::make_shared<Plain>();  // never attached
  EXPECT_DEATH(loose->object(),
               "Component\\.h:[0-9]+: contract broken: Component::object\\(\\) is only valid");
  EXPECT_DEATH(loose->transform(), "Component\\.cpp:[0-9]+: contract broken: Component::transform\\(\\)");

  // Kept alive past its object's end, as a running timeline keeps a component.
  Object& o = engine_.scene().createObject("o");
  // shared_from_this gives a pointer to a base class, hence the cast back to Plain. This second
  // owner keeps the component alive once the object is gone.
  auto kept = std::static_pointer_cast<Plain>(o.addComponent<Plain>().shared_from_this());
  engine_.scene().destroy(o);
  // destroy() takes effect only at the end of a frame, so hasObject() would still be true without
  // this step.
  engine_.step(0.02);
  ASSERT_FALSE(kept->hasObject());
  EXPECT_DEATH(kept->object(), "contract broken: Component::object\\(\\) is only valid while");
}

TEST_F(ContractChecks, AHandleIsDereferencedOnlyWhilePresent) {
  Object& o = engine_.scene().createObject("o");
  ObjectRef object = o.ref();
  ComponentRef<Plain> component = o.getComponentRef<Plain>();  // none yet: absent
  EXPECT_EQ(object->name(), "o");
  EXPECT_DEATH((void)component->enabled(),
               "Handle\\.h:[0-9]+: contract broken: a ComponentRef is dereferenced");
  o.addComponent<Plain>();
  // The handle is fetched again because the earlier one was taken while the object had no Plain.
  component = o.getComponentRef<Plain>();
  EXPECT_TRUE(component->enabled());

  engine_.scene().destroy(o);
  engine_.step(0.02);
  ASSERT_FALSE(object);
  EXPECT_DEATH((void)object->name(), "Handle\\.h:[0-9]+: contract broken: an ObjectRef is dereferenced");
  // The arrow and the star are separate operators, so each needs its own check.
  EXPECT_DEATH((void)(*object).name(), "an ObjectRef is dereferenced only while its object is alive");
  EXPECT_DEATH((void)(*component).enabled(), "a ComponentRef is dereferenced only while");
}

TEST_F(ContractChecks, ARegisteredMethodIsCalledOnlyOnItsClass) {
  ComponentRegistry reg;
  scene_test::registerTestComponents(reg);
  const MethodInfo* ping = reg.find("Probe")->method("Ping");
  ASSERT_NE(ping, nullptr);
  scene_test::Probe probe;
  // The call on a Probe goes through first, so the death below can come only from the component
  // being of another class.
  EXPECT_TRUE(ComponentRegistry::call(*ping, probe, {}));
  scene_test::Other other;
  EXPECT_DEATH(
      ComponentRegistry::call(*ping, other, {}),
      "ComponentRegistry\\.cpp:[0-9]+: contract broken: ComponentRegistry::call is given a component of "
      "the class");
}

}  // namespace
