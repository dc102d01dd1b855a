// Asset names stay inside the assets folder: the shared check, and the scene loader's warning
// that names the file and the JSON path of a name that tries to leave it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneFile.h"
#include "tests/core/SceneTestComponents.h"

using namespace engine;

namespace {

TEST(AssetNames, OnlyRelativeNamesWithoutWayOutStayInside) {
  for (const char* inside :
       {"kid/idle_0", "Jump", "物品消失", "Tibbo-Pop", "templates/Bullet.json", "a/./b", "x.."})
    EXPECT_TRUE(Assets::isAssetPath(inside)) << inside;
  for (const char* outside : {"", "..", "../x", "../../../elsewhere/x", "kid/../../x", "/etc/passwd", "a//b",
                              "a/", "..\\x", "a\\b"})
    EXPECT_FALSE(Assets::isAssetPath(outside)) << outside;
}

TEST(AssetNames, ANameLeavingTheFolderLoadsWithAWarningNamingFileAndPath) {
  const std::string savedRoot = Assets::root();
  scene_test::setUpSceneTests();
  Engine engine;
  engine.log().setQuiet(true);
  auto file = SceneFile::parse(R"({"objects": [{"name": "p", "components": [{"type": "Probe",
      "sprite": "../../../elsewhere/x", "sound": "/etc/passwd", "anim": "kid/../../../x",
      "video": "..\\clip", "frames": ["kid/idle_0", "../up"], "font": "default"}]}]})",
                               "names.json");
  Assets::setRoot(savedRoot);
  // Fields are read in the order of their names.
  const std::vector<std::string> expected{
      R"(names.json: objects[0].components[0].anim: asset name "kid/../../../x" leaves the assets folder)",
      R"(names.json: objects[0].components[0].frames[1]: asset name "../up" leaves the assets folder)",
      R"(names.json: objects[0].components[0].sound: asset name "/etc/passwd" leaves the assets folder)",
      R"(names.json: objects[0].components[0].sprite: asset name "../../../elsewhere/x" leaves the assets folder)",
      R"(names.json: objects[0].components[0].video: asset name "..\clip" leaves the assets folder)"};
  ASSERT_EQ(engine.log().warnings().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(engine.log().warnings()[i].rfind(expected[i], 0), 0u) << engine.log().warnings()[i];
  // The names stay as written: the modules that resolve them count them as missing.
  file->build(engine.scene());
  auto& probe = *engine.scene().find("p")->getComponent<scene_test::Probe>();
  EXPECT_EQ(probe.sprite.name, "../../../elsewhere/x");
  EXPECT_EQ(probe.frames[0].name, "kid/idle_0");
}

}  // namespace
