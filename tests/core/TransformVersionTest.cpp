// Transform::version(): consumers rely on it changing with every change up the parent chain.
#include <gtest/gtest.h>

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
