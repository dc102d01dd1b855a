// One fixed step of a world with 1,000 dynamic bodies and 200 trigger zones: the engine's whole
// fixed step (fixedUpdate of every component, then the physics system's step: transform sync,
// the simulation step, pose write-back, trigger reports to components) against a bare Box2D
// step of the same bodies, both in the same run and interleaved step by step so that they see
// the same machine state. The bodies bounce around a closed arena with no gravity, so bodies keep
// entering and leaving zones and the load stays the same from step to step.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>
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

constexpr int kBodies = 1000;
constexpr int kZones = 200;
constexpr float kArena = 60.0f;  // side of the square arena, units
constexpr float kBodySize = 0.5f;
constexpr float kZoneSize = 1.5f;
constexpr int kWarmupSteps = 50;
constexpr int kMeasuredSteps = 300;

using snare_bench::BoxSpec;

struct Layout {
  std::vector<BoxSpec> walls, bodies, zones;
};

Layout layout() {
  Layout l;
  const float h = kArena / 2;
  l.walls = {{{0, -h}, {kArena + 2, 1}, {}},
             {{0, h}, {kArena + 2, 1}, {}},
             {{-h, 0}, {1, kArena}, {}},
             {{h, 0}, {1, kArena}, {}}};
  Random rng(7);
  const int perRow = 32;
  const float spacing = (kArena - 4) / perRow;
  for (int i = 0; i < kBodies; ++i) {
    const Vec2 p{-h + 2 + spacing * (float(i % perRow) + 0.5f),
                 -h + 2 + spacing * (float(i / perRow) + 0.5f)};
    l.bodies.push_back({p, {kBodySize, kBodySize}, {rng.range(-6.0f, 6.0f), rng.range(-6.0f, 6.0f)}});
  }
  for (int i = 0; i < kZones; ++i) {
    const Vec2 p{-h + 3 + 2.7f * float(i % 20), -h + 3 + 5.5f * float(i / 20)};
    l.zones.push_back({p, {kZoneSize, kZoneSize}, {}});
  }
  return l;
}

// Counts its object's reports, as a game component would look at them.
class ZoneCounter : public Component {
 public:
  void onTriggerEnter(Collider2D&) override { ++entered; }
  void onTriggerExit(Collider2D&) override { ++left; }
  long entered = 0, left = 0;
};

class EngineScene {
 public:
  explicit EngineScene(const Layout& l) {
    engine.log().setQuiet(true);
    PhysicsConfig cfg;
    cfg.gravity = {0, 0};
    engine.addSystem(std::make_unique<PhysicsWorld>(cfg));
    Scene& s = engine.scene();
    auto add = [&](const BoxSpec& b, bool body, bool trigger) {
      Object& o = s.createObject(body ? "body" : (trigger ? "zone" : "wall"));
      o.transform().setPosition({b.position.x, b.position.y, 0});
      if (body) {
        auto& rb = o.addComponent<Rigidbody2D>();
        rb.setVelocity(b.velocity);
        if (!firstBody) firstBody = &o;
      }
      auto& c = o.addComponent<BoxCollider2D>();
      c.size = b.size;
      c.isTrigger = trigger;
      c.friction = 0;
      c.bounciness = 1;
      if (trigger) counters.push_back(&o.addComponent<ZoneCounter>());
    };
    for (const auto& w : l.walls) add(w, false, false);
    for (const auto& z : l.zones) add(z, false, true);
    for (const auto& b : l.bodies) add(b, true, false);
    s.finishBuild();
  }
  /// A whole frame (the warm-up runs these, so Starts and the frame's other phases have run).
  void frame() { engine.step(0.02); }
  /// One fixed step as the engine's frame loop runs it.
  void fixedStep() {
    engine.time().inFixedStep = true;
    engine.scene().fixedUpdate();
    for (auto& s : engine.systems()) s->fixedStep(engine, engine.time().fixedDeltaTime);
    engine.time().inFixedStep = false;
  }
  long reports() const {
    long n = 0;
    for (auto* c : counters) n += c->entered + c->left;
    return n;
  }

  Engine engine;
  std::vector<ZoneCounter*> counters;
  Object* firstBody = nullptr;
};

// The bare step: the same walls, zones and bodies in a bare Box2D world.
class BareWorld {
 public:
  explicit BareWorld(const Layout& l) {
    for (const auto& w : l.walls) world.add(w, false);
    for (const auto& z : l.zones) world.add(z, false, true);
    for (const auto& b : l.bodies) world.add(b, true);
    first = world.bodies.front();
  }
  void step() { world.step(0.02f); }

  snare_bench::BareBox2dWorld world;
  b2Body* first = nullptr;
};

void BM_PhysicsFixedStep(benchmark::State& state) {
  const Layout l = layout();
  EngineScene eng(l);
  BareWorld bare(l);
  for (int i = 0; i < kWarmupSteps; ++i) {
    eng.frame();
    bare.step();
  }
  using Clock = std::chrono::steady_clock;
  double engineSeconds = 0, bareSeconds = 0;
  const long reportsBefore = eng.reports();
  for (auto _ : state) {
    const auto t0 = Clock::now();
    eng.fixedStep();
    const auto t1 = Clock::now();
    bare.step();
    const auto t2 = Clock::now();
    const double e = std::chrono::duration<double>(t1 - t0).count();
    engineSeconds += e;
    bareSeconds += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(e);
  }
  const double n = static_cast<double>(state.iterations());
  const Vec3 p = eng.firstBody->transform().position();
  if (p.x != bare.first->GetPosition().x || p.y != bare.first->GetPosition().y)
    state.SkipWithError("the two worlds ran different simulations");
  const long reports = eng.reports() - reportsBefore;
  if (reports == 0) state.SkipWithError("no trigger reports: the scene does not exercise the zones");
  state.counters["reports_per_step"] = static_cast<double>(reports) / n;
  state.counters["bare_ms"] = bareSeconds / n * 1e3;
  // The frame must stay well inside the 20 ms of game time one fixed step stands for.
  snare_bench::addFigure("BM_PhysicsFixedStep/engine_step", engineSeconds / n * 1e3, "ms", 20.0);
  snare_bench::addFigure("BM_PhysicsFixedStep/bare_box2d_step", bareSeconds / n * 1e3, "ms", 20.0);
  snare_bench::addFigure("BM_PhysicsFixedStep/ratio", engineSeconds / bareSeconds, "x", 1.25);
}
// A fixed number of steps, so the figures are added once.
BENCHMARK(BM_PhysicsFixedStep)->Iterations(kMeasuredSteps)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

SNARE_BENCH_MAIN({})
