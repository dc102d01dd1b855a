// 5,000 sprites in one frame: the engine's whole frame (the frame phases, sorting, the batched
// drawing, present) against a bare SDL loop that copies the same frames of the same textures to
// the same places, both with the same renderer in one window, interleaved frame by frame so
// that they see the same machine. Twice: with SDL's software renderer, and with the renderer the
// game uses (accelerated, its vsync off so the frames measure the drawing and not the display;
// under Xvfb that renderer is OpenGL on Mesa's software rasteriser). Without a display the
// program runs itself again under Xvfb.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchReport.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kSprites = 5000;
constexpr int kWindowW = 1280;  // the game's default window: the picture at 2x
constexpr int kWindowH = 720;
constexpr int kWarmupFrames = 5;
constexpr int kMeasuredFrames = 40;

// Bullets, bombs and slimes from one sheet, and every tenth sprite a Kid from another, drawn
// above them: the mix of a busy boss stage.
const char* const kHazards[] = {"hazards/bomb_round_0", "hazards/slime_blue_0", "hazards/snowflake_a",
                                "hazards/fruit",        "hazards/bomb_star_1",  "hazards/snowflake_b"};
const char* const kKid = "kid/idle_0";

struct Placed {
  const char* sprite;
  Vec3 position;
  int order;
};

std::vector<Placed> layout() {
  std::vector<Placed> out;
  Random rng(11);
  for (int i = 0; i < kSprites; ++i) {
    const bool kid = i % 10 == 0;
    out.push_back(
        {kid ? kKid : kHazards[i % 6], {rng.range(-13.0f, 13.0f), rng.range(-7.2f, 7.2f), 0}, kid ? 1 : 0});
  }
  return out;
}

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void spritesEngineVsBare(benchmark::State& state, bool software, const char* figure) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  IMG_Init(IMG_INIT_PNG);
  Engine engine;
  engine.log().setQuiet(true);
  auto window = std::make_unique<Window>();
  std::string error;
  auto renderer = std::make_unique<Renderer>();
  if (!window->open("bench", kWindowW, kWindowH, error) ||
      !renderer->open(std::move(window), error, {software, /*vsync=*/false})) {
    state.SkipWithError(error.c_str());
    return;
  }
  Renderer& r = engine.addSystem(std::move(renderer));
  const std::vector<Placed> placed = layout();
  engine.loadSceneNow(
      [&](Scene& s) {
        s.createObject("rig").addComponent<Camera>();
        for (const Placed& p : placed) {
          Object& o = s.createObject("sprite");
          o.transform().setPosition(p.position);
          auto& sr = o.addComponent<SpriteRenderer>();
          sr.sprite.name = p.sprite;
          sr.sortingOrder = p.order;
        }
      },
      0);

  // The bare loop: the same frames, in the engine's drawing order (by sorting order, then
  // creation), at the same window pixels, one SDL_RenderCopyF each.
  struct Copy {
    SDL_Texture* texture;
    SDL_Rect src;
    SDL_FRect dst;
  };
  std::vector<Copy> copies;
  const Letterbox box = computeLetterbox(kWindowW, kWindowH);
  const float k = 24.0f * box.scale;
  for (int pass = 0; pass < 2; ++pass)
    for (const Placed& p : placed) {
      if (p.order != pass) continue;
      const Sprite* s = r.sprites().find(p.sprite);
      if (!s) continue;
      const float left = std::round(static_cast<float>(box.x) + static_cast<float>(box.w) * 0.5f +
                                    (p.position.x - s->frame.pivotX * s->widthUnits()) * k);
      const float top = std::round(static_cast<float>(box.y) + static_cast<float>(box.h) * 0.5f -
                                   (p.position.y + s->frame.pivotY * s->heightUnits()) * k);
      copies.push_back({s->texture,
                        {s->frame.x, s->frame.y, s->frame.w, s->frame.h},
                        {left, top, static_cast<float>(s->frame.w) * box.scale,
                         static_cast<float>(s->frame.h) * box.scale}});
    }
  SDL_Renderer* sdl = r.sdl();
  const auto bareFrame = [&] {
    SDL_SetRenderDrawColor(sdl, 20, 15, 30, 255);
    SDL_RenderClear(sdl);
    for (const Copy& c : copies) SDL_RenderCopyF(sdl, c.texture, &c.src, &c.dst);
    SDL_RenderPresent(sdl);
  };

  for (int i = 0; i < kWarmupFrames; ++i) {
    engine.step(0.02);
    bareFrame();
  }
  std::vector<double> engineMs, bareMs;
  for (auto _ : state) {
    engineMs.clear();
    bareMs.clear();
    for (int i = 0; i < kMeasuredFrames; ++i) {
      auto t0 = Clock::now();
      engine.step(0.02);
      auto t1 = Clock::now();
      bareFrame();
      auto t2 = Clock::now();
      engineMs.push_back(ms(t1 - t0));
      bareMs.push_back(ms(t2 - t1));
    }
    state.SetIterationTime(median(engineMs) / 1000.0);
  }
  const double e = median(engineMs);
  const double b = median(bareMs);
  state.counters["engine_ms"] = e;
  state.counters["bare_ms"] = b;
  state.counters["drawn"] = r.stats().drawables;
  state.counters["submissions"] = r.stats().submissions;
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(sdl, &info);
  state.SetLabel(info.name ? info.name : "?");
  snare_bench::addFigure(figure, e / b, "x", 1.2);
}

void BM_SpritesEngineVsBare(benchmark::State& state) {
  spritesEngineVsBare(state, true, "render_sprites_5000_engine_vs_bare");
}
void BM_SpritesEngineVsBareAccelerated(benchmark::State& state) {
  spritesEngineVsBare(state, false, "render_sprites_5000_engine_vs_bare_accelerated");
}
BENCHMARK(BM_SpritesEngineVsBare)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpritesEngineVsBareAccelerated)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  snare_bench::rerunUnderXvfbWithoutDisplay(argc, argv);
  if (!std::getenv("DISPLAY")) return 1;
  setenv("SDL_VIDEODRIVER", "x11", 0);
  benchmark::Initialize(&argc, argv);
  snare_bench::FigureReporter reporter({});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
