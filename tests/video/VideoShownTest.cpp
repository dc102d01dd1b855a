// The video's pictures on screen: drawn as a sprite centred on its object, pixel for pixel.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/video/VideoPlayer.h"
#include "tests/audio/AudioTestSupport.h"

using namespace engine;

namespace {

// SDL's dummy video driver (set by the test harness) gives windows and the software renderer
// without a display.
TEST(VideoShownTest, ThePictureForTheGameTimeIsDrawnCentredOnItsObject) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  snare_test::MemoryAssets assets;
  auto bytes = snare_test::readFile(std::string(SNARE_SOURCE_DIR) + "/tests/fixtures/video/tone_2s.webm");
  ASSERT_TRUE(bytes.has_value());
  assets.add("video/tone.webm", *bytes);
  const auto shot =
      std::filesystem::temp_directory_path() / ("snare_video_" + std::to_string(getpid()) + ".png");
  {
    Engine e;
    e.log().setQuiet(true);
    auto window = std::make_unique<Window>();
    std::string error;
    ASSERT_TRUE(window->open("video", 640, 360, error)) << error;  // 1x: one logical pixel each
    auto renderer = std::make_unique<Renderer>();
    ASSERT_TRUE(renderer->open(std::move(window), error, {/*software=*/true, /*vsync=*/false})) << error;
    Renderer& r = e.addSystem(std::move(renderer));
    VideoPlayer* vp = nullptr;
    e.loadSceneNow(
        [&](Scene& s) {
          vp = &s.createObject("Screen").addComponent<VideoPlayer>();
          vp->video.name = "tone";
        },
        0);
    for (int i = 0; i < 37; ++i) e.step(0.02);  // 0.74 s: the eighth picture
    r.requestScreenshot(shot.string());
    e.step(0.02);
    const auto frame = vp->currentFrame();
    ASSERT_EQ(frame.number, 8u);
    ASSERT_EQ(frame.width, 64);

    SDL_Surface* loaded = IMG_Load(shot.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(argb, nullptr);
    // 64 x 36 video pixels at 24 a unit on a 24-pixels-a-unit view: the same size, centred.
    int compared = 0;
    for (int y = 2; y < 36; y += 5) {
      for (int x = 2; x < 64; x += 5) {
        const Uint32 got =
            static_cast<Uint32*>(argb->pixels)[(180 - 18 + y) * (argb->pitch / 4) + (320 - 32 + x)];
        const std::uint8_t* want = frame.rgba + (y * 64 + x) * 4;
        EXPECT_NEAR(static_cast<int>((got >> 16) & 0xff), want[0], 2) << x << "," << y;
        EXPECT_NEAR(static_cast<int>((got >> 8) & 0xff), want[1], 2) << x << "," << y;
        EXPECT_NEAR(static_cast<int>(got & 0xff), want[2], 2) << x << "," << y;
        ++compared;
      }
    }
    EXPECT_GT(compared, 80);
    SDL_FreeSurface(argb);
  }
  std::filesystem::remove(shot);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
