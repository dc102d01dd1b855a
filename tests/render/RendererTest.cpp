// Drawing into a real (off-screen) window: the picture's place, sorting, mirroring, alpha, text,
// the screenshot file, and a missing sprite that warns once and leaves the rest drawn.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TestSheets.h"
#include "engine/core/Engine.h"
#include "engine/core/TileGround.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/support/FileSizeLimit.h"

using namespace engine;

namespace {

constexpr Uint32 kRed = 0xFFFF0000;
constexpr Uint32 kBlue = 0xFF0000FF;
constexpr Uint32 kGreen = 0xFF00FF00;

// The tests run on SDL's dummy video driver (set by the test harness): windows and the
// software renderer work without a display.
class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    engine_.log().setQuiet(true);
    // 24 x 24 pixels: one world unit; left half red, right half blue.
    assets_.writePicture("duo", 24, 24, kRed, kBlue);
    assets_.writeIndex("duo",
                       R"({"pixelsPerUnit": 24, "frames": {"tile": {"x": 0, "y": 0, "w": 24, "h": 24}}})");
    assets_.writePicture("flat", 24, 24, kGreen, kGreen);
    assets_.writeIndex("flat",
                       R"({"pixelsPerUnit": 24, "frames": {"tile": {"x": 0, "y": 0, "w": 24, "h": 24}}})");
    auto window = std::make_unique<Window>();
    std::string error;
    ASSERT_TRUE(window->open("test", 1366, 768, error)) << error;
    auto renderer = std::make_unique<Renderer>();
    ASSERT_TRUE(renderer->open(std::move(window), error, {/*software=*/true, /*vsync=*/false})) << error;
    renderer_ = &engine_.addSystem(std::move(renderer));
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

  // Draws one frame and reads it back through a screenshot.
  SDL_Surface* frame() {
    const std::string path = (assets_.dir() / "shot.png").string();
    renderer_->requestScreenshot(path);
    engine_.step(0.02);
    EXPECT_EQ(renderer_->lastScreenshot(), path);
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    shots_.emplace_back(argb, SDL_FreeSurface);
    return argb;
  }
  static Uint32 at(SDL_Surface* s, int x, int y) {
    return static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] | 0xFF000000u;
  }

  SpriteRenderer& sprite(Scene& s, const char* name, Vec3 pos, int order = 0) {
    Object& o = s.createObject(name);
    o.transform().setPosition(pos);
    auto& r = o.addComponent<SpriteRenderer>();
    r.sprite.name = "duo/tile";
    r.sortingOrder = order;
    return r;
  }

  test_sheets::ScratchAssets assets_{"renderer"};
  Engine engine_;
  Renderer* renderer_ = nullptr;
  std::vector<std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>> shots_;
};

// Tools time the start-up by the first frame on screen.
TEST_F(RendererTest, TheFirstPresentedFrameIsTracedOnce) {
  std::vector<std::string> lines;
  engine_.trace().capture([&lines](const std::string& line) { lines.push_back(line); });
  for (int i = 0; i < 3; ++i) engine_.step(0.02);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], R"({"frame":0,"t":0,"ev":"shown"})");
}

TEST_F(RendererTest, SpritesLandWhereTheCameraSaysWithBarsAround) {
  engine_.loadSceneNow(
      [&](Scene& s) {
        Object& rig = s.createObject("rig");
        rig.transform().setPosition({10, -150, -10});
        rig.addComponent<Camera>().backgroundColor = {0, 0, 0.5f};
        sprite(s, "centre", {10, -150, 0});
        sprite(s, "right", {12, -150, 0}).sprite.name = "flat/tile";
      },
      0);
  SDL_Surface* shot = frame();
  ASSERT_NE(shot, nullptr);
  ASSERT_EQ(shot->w, 1366);
  // 2x with bars: the picture spans x 43..1323, y 24..744; one unit is 48 window pixels.
  EXPECT_EQ(at(shot, 10, 384), 0xFF000000u);             // the bar
  EXPECT_EQ(at(shot, 100, 100), 0xFF000080u);            // the camera's background
  EXPECT_EQ(at(shot, 683 - 20, 384), kRed);              // left half of the centred sprite
  EXPECT_EQ(at(shot, 683 + 20, 384), kBlue);             // right half
  EXPECT_EQ(at(shot, 683 + 96, 384), kGreen);            // two units to the right
  EXPECT_EQ(at(shot, 683 + 96, 384 - 30), 0xFF000080u);  // half a unit is 24 pixels
  EXPECT_EQ(renderer_->stats().drawables, 2);

  // A window the picture fills exactly (2x) has no bars: the background reaches every edge.
  SDL_SetWindowSize(renderer_->window()->sdl(), 1280, 720);
  SDL_PumpEvents();
  shot = frame();
  ASSERT_NE(shot, nullptr);
  ASSERT_EQ(shot->w, 1280);
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{1279, 0}, std::pair{0, 719}, std::pair{1279, 719}})
    EXPECT_EQ(at(shot, x, y), 0xFF000080u) << x << "," << y;
  EXPECT_EQ(at(shot, 640 - 20, 360), kRed);
}

TEST_F(RendererTest, OrderMirrorAlphaAndMissingSprites) {
  SpriteRenderer* faded = nullptr;
  engine_.loadSceneNow(
      [&](Scene& s) {
        s.createObject("rig").addComponent<Camera>().backgroundColor = {0, 0, 0};
        sprite(s, "above", {0, 0, 0}, 5).sprite.name = "flat/tile";
        sprite(s, "below", {0.25f, 0, 0}, -5);  // sticks out to the right from under the green one
        // Turned 180 degrees about y: the mirror image, blue on the left.
        sprite(s, "turned", {-4, 0, 0}).object().transform().setLocalEulerAngles({0, 180, 0});
        sprite(s, "flipped", {4, 0, 0}).flipX = true;
        faded = &sprite(s, "faded", {0, 3, 0});
        faded->setAlpha(0.5f);
        sprite(s, "missing", {0, -3, 0}).sprite.name = "duo/nothing";
      },
      0);
  SDL_Surface* shot = frame();
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(at(shot, 683, 384), kGreen);            // the higher order on top
  EXPECT_EQ(at(shot, 683 + 30, 384), kBlue);        // the lower one peeks out
  EXPECT_EQ(at(shot, 683 - 192 - 20, 384), kBlue);  // mirrored by the turn
  EXPECT_EQ(at(shot, 683 - 192 + 20, 384), kRed);
  EXPECT_EQ(at(shot, 683 + 192 - 20, 384), kBlue);    // mirrored by flipX
  const Uint32 half = at(shot, 683 - 20, 384 - 144);  // red at half alpha over black
  EXPECT_NEAR(static_cast<int>((half >> 16) & 0xFF), 128, 2);
  EXPECT_EQ(half & 0xFFFF, 0u);
  EXPECT_EQ(at(shot, 683, 384 + 144), 0xFF000000u);  // the missing sprite is not drawn
  frame();
  ASSERT_EQ(engine_.log().warnings().size(), 1u);  // two frames, one warning
  EXPECT_NE(engine_.log().warnings()[0].find("duo/nothing"), std::string::npos);
}

// The drawing order is kept from frame to frame: a sorting order changed between frames, and
// pieces that come or go, still reorder it.
TEST_F(RendererTest, DrawingOrderFollowsChangesBetweenFrames) {
  SpriteRenderer* green = nullptr;
  SpriteRenderer* blue = nullptr;
  engine_.loadSceneNow(
      [&](Scene& s) {
        s.createObject("rig").addComponent<Camera>().backgroundColor = {0, 0, 0};
        green = &sprite(s, "green", {0, 0, 0}, 5);
        green->sprite.name = "flat/tile";
        blue = &sprite(s, "blue", {0.5f, 0, 0}, 0);  // its left half, red, lies under the green one
      },
      0);
  const int x = 683 + 10;  // where the two overlap
  SDL_Surface* shot = frame();
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(at(shot, x, 384), kGreen);
  green->sortingOrder = -1;
  shot = frame();
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(at(shot, x, 384), kRed);
  SpriteRenderer& top = sprite(engine_.scene(), "top", {0, 0, 0}, 9);
  top.sprite.name = "flat/tile";
  engine_.scene().finishBuild();
  shot = frame();
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(at(shot, x, 384), kGreen);
  EXPECT_EQ(renderer_->stats().drawables, 3);
  top.setEnabled(false);
  shot = frame();
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(at(shot, x, 384), kRed);
  EXPECT_EQ(renderer_->stats().drawables, 2);
}

TEST_F(RendererTest, TextAndInterfaceDrawOverTheWorld) {
  engine_.loadSceneNow(
      [&](Scene& s) {
        s.createObject("rig").addComponent<Camera>().backgroundColor = {0, 0, 0};
        Object& label = s.createObject("label");
        label.transform().setPosition({-6, 3, 0});
        auto& t = label.addComponent<TextLabel>();
        t.text = "Snare";
        t.size = 1.0f;
        Object& canvas = s.createObject("canvas");
        canvas.addComponent<Canvas>();
        Object& bar = s.createObject("bar", &canvas);
        auto& img = bar.addComponent<Image>();
        img.sprite.name = "flat/tile";
        img.anchor = {0, 0};
        img.pivot = {0, 0};
        img.position = {10, 10};
        img.size = {100, 10};
        img.fillAmount = 0.5f;                             // the left half only
        Object& shade = s.createObject("shade", &canvas);  // a flat half-transparent red
        auto& flat = shade.addComponent<Image>();
        flat.color = {1, 0, 0};
        flat.opacity = 0.5f;
        flat.anchor = flat.pivot = {0, 0};
        flat.position = {10, 50};
        flat.size = {100, 10};
        Object& broken = s.createObject("broken", &canvas);
        auto& nan = broken.addComponent<Image>();
        nan.sprite.name = "flat/tile";
        nan.anchor = nan.pivot = {0, 0};
        nan.position = {10, 30};
        nan.size = {100, 10};
        nan.fillAmount = std::nanf("");  // a bar whose ratio is 0 / 0 shows nothing
      },
      0);
  SDL_Surface* shot = frame();
  ASSERT_NE(shot, nullptr);
  int lit = 0;
  for (int y = 384 - 144 - 24; y < 384 - 144 + 24; ++y)
    for (int x = 683 - 288 - 80; x < 683 - 288 + 80; ++x)
      if (at(shot, x, y) != 0xFF000000u) ++lit;
  EXPECT_GT(lit, 200) << "the label's letters";
  EXPECT_EQ(at(shot, 43 + 20 + 40, 24 + 30), kGreen);        // inside the filled half
  EXPECT_EQ(at(shot, 43 + 20 + 140, 24 + 30), 0xFF000000u);  // past the fill
  EXPECT_EQ(at(shot, 43 + 20 + 40, 24 + 70), 0xFF000000u);   // the broken bar
  const Uint32 shade = at(shot, 43 + 20 + 40, 24 + 110);
  EXPECT_NEAR(static_cast<int>((shade >> 16) & 0xFF), 128, 2);  // blended over black, not opaque
}

TEST_F(RendererTest, TiledGroundShowsThePieceEachCellsNeighboursCallFor) {
  // A set "set/g" whose pieces are red or blue, so the picked piece shows in the picture.
  assets_.writePicture("set", 48, 24, kRed, kBlue);
  assets_.writeIndex("set", R"({"frames": {
      "g_top_left": {"x": 0, "y": 0, "w": 24, "h": 24},
      "g_ledge_right": {"x": 24, "y": 0, "w": 24, "h": 24},
      "g_column_bottom": {"x": 0, "y": 0, "w": 24, "h": 24}}})");
  engine_.loadSceneNow(
      [&](Scene& s) {
        s.createObject("rig").addComponent<Camera>().backgroundColor = {0, 0, 0};
        Object& o = s.createObject("ground");
        o.transform().setPosition({-1, 1, 0});  // the grid's top-left corner
        auto& g = o.addComponent<TileGround>();
        g.rows = {"##", "#."};
        g.sprites = "set/g";
      },
      0);
  SDL_Surface* shot = frame();
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(at(shot, 683 - 24, 384 - 24), kRed);         // top_left
  EXPECT_EQ(at(shot, 683 + 24, 384 - 24), kBlue);        // ledge_right: nothing below it
  EXPECT_EQ(at(shot, 683 - 24, 384 + 24), kRed);         // column_bottom
  EXPECT_EQ(at(shot, 683 + 24, 384 + 24), 0xFF000000u);  // the empty cell
  EXPECT_TRUE(engine_.log().warnings().empty());
}

TEST_F(RendererTest, MovingBodiesAreDrawnBetweenTheirLastTwoSteps) {
  // An engine of its own, with a physics world as the game has.
  Engine engine;
  engine.log().setQuiet(true);
  engine.addSystem(std::make_unique<PhysicsWorld>());
  auto window = std::make_unique<Window>();
  std::string error;
  ASSERT_TRUE(window->open("test", 640, 360, error)) << error;
  auto renderer = std::make_unique<Renderer>();
  ASSERT_TRUE(renderer->open(std::move(window), error, {true, false})) << error;
  Renderer& r = engine.addSystem(std::move(renderer));
  Rigidbody2D* body = nullptr;
  engine.loadSceneNow(
      [&](Scene& s) {
        s.createObject("rig").addComponent<Camera>().backgroundColor = {0, 0, 0};
        Object& o = s.createObject("mover");
        o.addComponent<SpriteRenderer>().sprite.name = "flat/tile";
        body = &o.addComponent<Rigidbody2D>();
        body->gravityScale = 0;
      },
      0);
  engine.step(0.02);
  body->setVelocity({10, 0});  // 0.2 units a step
  engine.step(0.02);
  const float x0 = body->object().transform().position().x;
  engine.step(0.02);
  const float x1 = body->object().transform().position().x;
  ASSERT_GT(x1, x0);
  // Half a step further on: drawn half way between the two stepped places.
  const std::string path = (assets_.dir() / "moving.png").string();
  r.requestScreenshot(path);
  engine.step(0.01);
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr);
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  int left = -1;
  for (int x = 0; x < shot->w && left < 0; ++x)
    if (at(shot, x, 180) == kGreen) left = x;
  SDL_FreeSurface(shot);
  const float expected = 320.0f + ((x0 + x1) * 0.5f - 0.5f) * 24.0f;  // 1x: 24 pixels a unit
  EXPECT_NEAR(static_cast<float>(left), expected, 1.0f) << "x0 " << x0 << " x1 " << x1;
}

// A screenshot leaves a line on screen naming its file, drawn after the picture is taken: the
// next screenshot, taken while the line shows, has the plain background where it stands.
TEST_F(RendererTest, AScreenshotSaysWhereItWentOnScreenButNotInThePicture) {
  engine_.loadSceneNow([](Scene& s) { s.createObject("rig").addComponent<Camera>(); }, 0);
  SDL_Surface* first = frame();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(renderer_->notice(), "Screenshot saved: shot.png");
  SDL_Surface* second = frame();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(renderer_->notice(), "Screenshot saved: shot.png");
  const Letterbox& box = renderer_->letterbox();
  const int y = box.y + box.h - static_cast<int>(12 * box.scale);  // inside the line's backing
  for (int x = second->w / 2 - 20; x <= second->w / 2 + 20; x += 10)
    EXPECT_EQ(at(second, x, y), at(first, x, y));
  EXPECT_EQ(at(second, second->w / 2, y), at(second, box.x + 2, y));  // the picture's own background
}

// A screenshot that cannot be written is said to have failed, and leaves no file: to a full
// disk (through a link to /dev/full), and cut short by a file size limit.
TEST_F(RendererTest, AScreenshotThatCannotBeWrittenSaysSo) {
  engine_.loadSceneNow([](Scene& s) { s.createObject("rig").addComponent<Camera>(); }, 0);
  const std::filesystem::path full = assets_.dir() / "full.png";
  std::filesystem::create_symlink("/dev/full", full);
  renderer_->requestScreenshot(full.string());
  engine_.step(0.02);
  EXPECT_EQ(renderer_->lastScreenshot(), "");
  ASSERT_FALSE(engine_.log().warnings().empty());
  EXPECT_EQ(engine_.log().warnings().back(), "screenshot not saved to " + full.string() + ": cannot write '" +
                                                 full.string() + "': No space left on device");
  EXPECT_EQ(renderer_->notice().rfind("Screenshot not saved: cannot write '", 0), 0u) << renderer_->notice();

  const std::filesystem::path cut = assets_.dir() / "cut.png";
  EXPECT_EXIT(
      {
        test_support::limitFileSize(512);
        renderer_->requestScreenshot(cut.string());
        engine_.step(0.02);
        test_support::limitFileSize(RLIM_INFINITY);  // the test reads what follows from a file
        const auto& warnings = engine_.log().warnings();
        std::fprintf(stderr, "%s\n", warnings.empty() ? "" : warnings.back().c_str());
        std::_Exit(renderer_->lastScreenshot().empty() && !std::filesystem::exists(cut) ? 0 : 1);
      },
      ::testing::ExitedWithCode(0),
      "screenshot not saved to .*cut.png: cannot write '.*cut.png': File too large");
  for (const auto& e : std::filesystem::directory_iterator(assets_.dir()))
    EXPECT_EQ(e.path().filename().string().find("cut.png"), std::string::npos) << e.path();
}

// Which of SDL's video drivers count as a display for a window run.
TEST(WindowDriver, OnlyDriversThatShowSomethingCount) {
  for (const char* shows : {"x11", "wayland", "KMSDRM", "android", "cocoa", "windows"})
    EXPECT_TRUE(Window::driverShows(shows)) << shows;
  for (const char* hidden : {"offscreen", "dummy", "evdev", "", "something new"})
    EXPECT_FALSE(Window::driverShows(hidden)) << hidden;
}

}  // namespace
