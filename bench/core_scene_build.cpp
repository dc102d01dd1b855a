// Building a 2,000-object scene (three components each, children, references and a template
// field) from its parsed form: what every load and every replay of the game scene costs.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchReport.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneFile.h"

namespace {

using namespace engine;

class Mover : public Component {
 public:
  float speed = 0;
  Vec3 target;
  ObjectRef marker;
  Template spawn;
};
class Zone : public Component {
 public:
  bool once = true;
  ComponentRef<Mover> mover;
  std::string sound;
};
class Sprite : public Component {
 public:
  SpriteRef sprite;
  int order = 0;
};

// Stages of 50 objects under a group; each object points at its neighbour in the stage.
std::string makeScene(int objects) {
  std::string s =
      R"({"templates": {"Spark": {"name": "Spark", "components": [{"type": "Sprite"}]}}, "objects": [)";
  const int perStage = 50;
  for (int g = 0; g < objects / perStage; ++g) {
    s += (g ? "," : "") + std::string(R"({"name": "Stage", "children": [)");
    for (int i = 0; i < perStage - 1; ++i) {
      const std::string id = "o" + std::to_string(g * perStage + i);
      const std::string next = "o" + std::to_string(g * perStage + (i + 1) % (perStage - 1));
      s += (i ? "," : "") + std::string(R"({"id": ")") + id +
           R"(", "name": "Trap", "tag": "Enemy", "position": [)" + std::to_string(i) +
           R"(, 2.5, 0], "components": [{"type": "Mover", "speed": 6.5, "target": [1, 2, 0], "marker": "@)" +
           next + R"(", "spawn": "$Spark"}, {"type": "Zone", "mover": "@)" + next +
           R"(", "sound": "AppleMove"}, {"type": "Sprite", "sprite": "world/apple", "order": 3}]})";
    }
    s += "]}";
  }
  return s + "]}";
}

void BM_SceneBuild2000(benchmark::State& state) {
  ComponentRegistry& reg = ComponentRegistry::instance();
  reg.add<Mover>("Mover")
      .field("speed", &Mover::speed)
      .field("target", &Mover::target)
      .field("marker", &Mover::marker)
      .field("spawn", &Mover::spawn);
  reg.add<Zone>("Zone").field("once", &Zone::once).field("mover", &Zone::mover).field("sound", &Zone::sound);
  reg.add<Sprite>("Sprite").field("sprite", &Sprite::sprite).field("order", &Sprite::order);
  const auto file = SceneFile::parse(makeScene(2000), "bench.json");
  if (file->objectCount() != 2000) state.SkipWithError("the generated scene has the wrong size");

  Engine engine;
  engine.log().setQuiet(true);
  for (auto _ : state) {
    // A load as the engine does it: build, then wake every component.
    file->build(engine.scene());
    engine.scene().finishBuild();
    state.PauseTiming();
    engine.scene().clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_SceneBuild2000)->Unit(benchmark::kMicrosecond);

}  // namespace

SNARE_BENCH_MAIN({{"BM_SceneBuild2000", "ms", 2.0}})
