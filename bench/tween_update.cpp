// One update of the tweening facility with 10,000 tweens running: moves of every kind and fades.
#include <benchmark/benchmark.h>

#include "bench/BenchReport.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace engine;

class Sprite : public Component, public Fadable {
 public:
  float alpha() const override { return alpha_; }
  void setAlpha(float a) override { alpha_ = a; }

 private:
  float alpha_ = 1.0f;
};

void BM_TweenUpdate10k(benchmark::State& state) {
  constexpr int kTweens = 10000;
  Engine engine;
  engine.log().setQuiet(true);
  Tweens& tweens = Tweens::install(engine);
  Object& stage = engine.scene().createObject("stage");
  stage.transform().setPosition({0, -150, 0});
  for (int i = 0; i < kTweens; ++i) {
    // Half the objects sit in a stage group, as in the game scene.
    Object& o = engine.scene().createObject("o", i % 2 ? &stage : nullptr);
    const Vec3 to{static_cast<float>(i % 97), static_cast<float>(i % 13), 0.0f};
    constexpr double kLong = 1e6;  // seconds: none ends while measured
    switch (i % 4) {
      case 0:
        tweens.play(moveTo(o, to, kLong));
        break;
      case 1:
        tweens.play(moveXTo(o, to.x, kLong, Ease::Linear));
        break;
      case 2:
        tweens.play(moveLocalTo(o, to, kLong));
        break;
      default:
        tweens.play(fadeTo(o.addComponent<Sprite>(), 0.0f, kLong));
        break;
    }
  }
  engine.scene().finishBuild();
  tweens.afterUpdate(engine, 0.02);  // the first update only reads the starts
  for (auto _ : state) tweens.afterUpdate(engine, 0.02);
  if (tweens.tweenCount() != kTweens) state.SkipWithError("tweens ended while measured");
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenUpdate10k)->Unit(benchmark::kMicrosecond);

}  // namespace

SNARE_BENCH_MAIN({{"BM_TweenUpdate10k", "ms", 1.0}})
