// Fuzzes the scene loader: any text must either load or fail with a SceneError; what loads must
// build, come to life, run a frame, copy its templates and go away without a fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/SceneError.h"
#include "engine/core/SceneFile.h"
#include "tests/core/SceneTestComponents.h"

namespace {

void instantiateTemplates(engine::Scene& scene) {
  // Copy each template a probe names once (copies are not searched again, so this ends).
  std::vector<engine::Template> found;
  for (const auto& o : scene.objects())
    for (const auto& c : o->components())
      if (auto* p = dynamic_cast<scene_test::Probe*>(c.get())) {
        if (p->bullet) found.push_back(p->bullet);
        for (const auto& t : p->bullets)
          if (t) found.push_back(t);
      }
  for (const auto& t : found) scene.instantiate(t, {1, 2, 0});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    scene_test::setUpSceneTests();
    return true;
  }();
  (void)ready;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::shared_ptr<const engine::SceneFile> file;
  try {
    file = engine::SceneFile::parse(text, "fuzz.json");
  } catch (const engine::SceneError&) {
    return 0;
  }
  engine::Engine engine;
  engine.log().setQuiet(true);
  engine.setScenes({[file](engine::Scene& s) { file->build(s); }});
  engine.loadSceneNow(0);
  instantiateTemplates(engine.scene());
  for (const auto& o : engine.scene().objects())
    for (const auto& c : o->components())
      if (auto* p = dynamic_cast<scene_test::Probe*>(c.get())) {
        p->onClick.invoke();
        p->onClick.invoke(0.5f);
      }
  engine.step(0.02);
  engine.requestLoad(0);
  engine.step(0.02);
  return 0;
}
