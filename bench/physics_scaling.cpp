// The engine's whole frame against a bare Box2D loop doing the same work, at 100, 1,000 and
// 10,000 dynamic bodies: what the engine adds around the simulation must grow like the
// simulation itself. Each body is an object with a Rigidbody2D and a BoxCollider2D and nothing
// else, so the figure is the engine's own cost: per-frame calls of the components, the transform
// sync before the step and the pose write-back after it. The bare loop steps a b2World built with
// the same bodies, shapes, masses and step settings in the same order, and reads every body's
// pose after the step, as a program drawing its bodies must. Both run interleaved frame by frame,
// taking turns to go first, so they see the same machine state; the figure is the median of the
// frames' ratios.
//
// The bodies spin and bounce around a closed arena with no gravity and no friction, three units
// apart at the start at every size (the arena grows with the count), so the load per body and
// from frame to frame stays the same. Mostly they fly free: a step is mostly moving bodies rather
// than resolving contacts, where the engine's own share shows most.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/BareBox2dWorld.h"
#include "bench/BenchReport.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using namespace engine;

constexpr float kBodySize = 0.5f;
constexpr float kSpacing = 3.0f;  // between body centres at the start, units
constexpr float kFrame = 0.02f;   // one fixed step per frame
constexpr int kWarmupFrames = 30;
constexpr int kMeasuredFrames = 200;

using snare_bench::BoxSpec;

struct Layout {
  std::vector<BoxSpec> walls, bodies;
};

Layout layout(int count) {
  Layout l;
  const int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
  const float side = static_cast<float>(perRow) * kSpacing + 2.0f;
  const float h = side / 2;
  l.walls = {{{0, -h}, {side + 2, 1}, {}},
             {{0, h}, {side + 2, 1}, {}},
             {{-h, 0}, {1, side}, {}},
             {{h, 0}, {1, side}, {}}};
  Random rng(11);
  for (int i = 0; i < count; ++i) {
    const Vec2 p{-h + 1.5f + kSpacing * float(i % perRow), -h + 1.5f + kSpacing * float(i / perRow)};
    l.bodies.push_back({p,
                        {kBodySize, kBodySize},
                        {rng.range(-4.0f, 4.0f), rng.range(-4.0f, 4.0f)},
                        rng.range(-90.0f, 90.0f)});
  }
  return l;
}

class EngineScene {
 public:
  explicit EngineScene(const Layout& l) {
    engine.log().setQuiet(true);
    PhysicsConfig cfg;
    cfg.gravity = {0, 0};
    engine.addSystem(std::make_unique<PhysicsWorld>(cfg));
    Scene& s = engine.scene();
    auto add = [&](const BoxSpec& b, bool body) {
      Object& o = s.createObject(body ? "body" : "wall");
      o.transform().setPosition({b.position.x, b.position.y, 0});
      if (body) {
        auto& rb = o.addComponent<Rigidbody2D>();
        rb.setVelocity(b.velocity);
        rb.setAngularVelocity(b.spin);
        bodies.push_back(&o);
      }
      auto& c = o.addComponent<BoxCollider2D>();
      c.size = b.size;
      c.friction = 0;
      c.bounciness = 1;
    };
    for (const auto& w : l.walls) add(w, false);
    for (const auto& b : l.bodies) add(b, true);
    s.finishBuild();
  }
  void frame() { engine.step(kFrame); }

  Engine engine;
  std::vector<Object*> bodies;
};

// The bare loop: the same boxes in a bare Box2D world, every body's pose read after the step.
class BareWorld {
 public:
  explicit BareWorld(const Layout& l) {
    for (const auto& w : l.walls) world.add(w, false);
    for (const auto& b : l.bodies) world.add(b, true);
    poses.resize(world.bodies.size());
  }
  void frame() {
    world.step(kFrame);
    for (std::size_t i = 0; i < world.bodies.size(); ++i)
      poses[i] = {world.bodies[i]->GetPosition(), world.bodies[i]->GetAngle()};
  }

  struct Pose {
    b2Vec2 position;
    float angle;
  };
  snare_bench::BareBox2dWorld world;
  std::vector<Pose> poses;
};

void BM_PhysicsScaling(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const Layout l = layout(count);
  EngineScene eng(l);
  BareWorld bare(l);
  for (int i = 0; i < kWarmupFrames; ++i) {
    eng.frame();
    bare.frame();
  }
  using Clock = std::chrono::steady_clock;
  double engineSeconds = 0, bareSeconds = 0;
  std::vector<double> ratios;
  bool engineFirst = true;
  for (auto _ : state) {
    double e = 0, b = 0;
    auto timeEngine = [&] {
      const auto t0 = Clock::now();
      eng.frame();
      e = std::chrono::duration<double>(Clock::now() - t0).count();
    };
    auto timeBare = [&] {
      const auto t0 = Clock::now();
      bare.frame();
      b = std::chrono::duration<double>(Clock::now() - t0).count();
    };
    if (engineFirst) {
      timeEngine();
      timeBare();
    } else {
      timeBare();
      timeEngine();
    }
    engineFirst = !engineFirst;
    engineSeconds += e;
    bareSeconds += b;
    ratios.push_back(e / b);
    state.SetIterationTime(e);
  }
  // The same simulation on both sides, or the ratio compares different work.
  for (std::size_t i = 0; i < eng.bodies.size(); ++i) {
    const Vec3 p = eng.bodies[i]->transform().position();
    if (p.x != bare.poses[i].position.x || p.y != bare.poses[i].position.y) {
      state.SkipWithError("the two worlds ran different simulations");
      return;
    }
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["engine_ms"] = engineSeconds / n * 1e3;
  state.counters["bare_ms"] = bareSeconds / n * 1e3;
  state.counters["mean_ratio"] = engineSeconds / bareSeconds;
  // The median of the frames' ratios: the two sides of a frame run back to back, so a frame in
  // which the machine was busy elsewhere is one odd ratio, not a skewed total.
  std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2),
                   ratios.end());
  snare_bench::addFigure("physics_engine_ratio_" + std::to_string(count), ratios[ratios.size() / 2], "x",
                         1.2);
}
// A fixed number of frames, so each size adds its figure once.
BENCHMARK(BM_PhysicsScaling)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(kMeasuredFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

SNARE_BENCH_MAIN({})
