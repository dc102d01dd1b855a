// Application services without a window: which addresses open, the screen-mode request rules
// and their trace, and pausing; in a window, when a granted screen mode reaches it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/AppServices.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

using namespace engine;

namespace {

class AppServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_.log().setQuiet(true);
    engine_.trace().capture([this](const std::string& line) { trace_.push_back(line); });
    app_ = &engine_.addSystem(std::make_unique<AppServices>(engine_, nullptr));
  }
  Engine engine_;
  AppServices* app_ = nullptr;
  std::vector<std::string> trace_;
};

TEST(UrlProblem, OnlyWebAddressesWithAHostOpen) {
  struct Row {
    const char* url;
    bool ok;
  };
  const Row rows[] = {
      {"https://example.org/profile", true},
      {"http://example.org", true},
      {"HTTPS://Example.org/a?b=c#d", true},
      {"https://user@example.org:8080/", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org", false},
      {"example.org", false},
      {"https://", false},
      {"https:///path", false},
      {"https://:80/", false},
      {"https://example.org/a b", false},       // a space could split the address
      {"https://example.org/\n--flag", false},  // and so could a control character
      {"", false},
  };
  for (const Row& r : rows) EXPECT_EQ(urlProblem(r.url).empty(), r.ok) << r.url << ": " << urlProblem(r.url);
}

TEST_F(AppServicesTest, UrlsAreTracedWhenOpenedAndRefusedWithAWarning) {
  EXPECT_TRUE(app_->openUrl("https://example.org/me"));
  EXPECT_FALSE(app_->openUrl("file:///home"));
  EXPECT_EQ(app_->lastUrl(), "https://example.org/me");
  ASSERT_EQ(trace_.size(), 1u);
  EXPECT_NE(trace_[0].find(R"("ev":"url","url":"https://example.org/me")"), std::string::npos) << trace_[0];
  ASSERT_EQ(engine_.log().warnings().size(), 1u);
  EXPECT_NE(engine_.log().warnings()[0].find("file:///home"), std::string::npos);
}

TEST_F(AppServicesTest, ScreenModeRequestsChangeOnlyWhenTheyDiffer) {
  EXPECT_FALSE(app_->screenMode());
  struct Step {
    ScreenMode mode;
    bool full;
    bool accepted;
    bool traced;
  };
  const Step steps[] = {
      {{1920, 1080}, true, true, true},   // the first request always applies
      {{1920, 1080}, true, true, false},  // asked again every frame: nothing
      {{1280, 720}, false, true, true},   {{1280, 720}, true, true, true},  // the same size, full screen now
      {{1000, 600}, false, false, false},                                   // not one of the six
      {{1280, 720}, true, true, false},  // a refused request left the mode as it was
  };
  std::size_t lines = 0;
  for (const Step& s : steps) {
    EXPECT_EQ(app_->requestScreenMode(s.mode, s.full), s.accepted) << s.mode.width;
    if (s.traced) ++lines;
    EXPECT_EQ(trace_.size(), lines) << s.mode.width;
  }
  ASSERT_TRUE(app_->screenMode());
  EXPECT_EQ(*app_->screenMode(), (ScreenRequest{{1280, 720}, true}));
  EXPECT_NE(trace_[1].find(R"("ev":"screen","w":1280,"h":720,"full":false)"), std::string::npos) << trace_[1];
  EXPECT_EQ(engine_.log().warnings().size(), 1u);
}

// The frame that asks for a mode is drawn first, so no frame waits for the window manager.
TEST(AppServicesWindow, AScreenModeReachesTheWindowOnceTheFrameIsDrawn) {
  // SDL's dummy video driver (set by the test harness): a window without a display.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  {
    Engine e;
    e.log().setQuiet(true);
    auto window = std::make_unique<Window>();
    std::string error;
    ASSERT_TRUE(window->open("test", 1280, 720, error)) << error;
    Window& w = *window;
    auto renderer = std::make_unique<Renderer>();
    ASSERT_TRUE(renderer->open(std::move(window), error, {/*software=*/true, /*vsync=*/false})) << error;
    Renderer& r = e.addSystem(std::move(renderer));
    AppServices& app = e.addSystem(std::make_unique<AppServices>(e, &w));
    auto size = [&w] {
      int width = 0;
      int height = 0;
      w.size(width, height);
      return std::pair{width, height};
    };

    ASSERT_TRUE(app.requestScreenMode({800, 450}, false));
    EXPECT_EQ(size(), std::pair(1280, 720));  // granted, not applied yet
    e.step(0.02);
    EXPECT_EQ(r.letterbox().w, 1280);  // that frame was drawn at the old size
    EXPECT_EQ(size(), std::pair(800, 450));
    e.step(0.02);
    EXPECT_EQ(r.letterbox().w, 800);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(ScreenModes, TheSixModesInListOrder) {
  EXPECT_EQ(screenModeAt(0), (ScreenMode{3840, 2160}));
  EXPECT_EQ(screenModeAt(2), (ScreenMode{1920, 1080}));
  EXPECT_EQ(screenModeAt(5), (ScreenMode{480, 270}));
  EXPECT_FALSE(screenModeAt(-1));
  EXPECT_FALSE(screenModeAt(6));
}

TEST_F(AppServicesTest, PausedWhileMinimisedOrInTheBackground) {
  EXPECT_FALSE(app_->paused());
  app_->setMinimised(true);
  EXPECT_TRUE(app_->paused());
  app_->setBackground(true);
  app_->setMinimised(false);
  EXPECT_TRUE(app_->paused());  // still in the background
  app_->setBackground(false);
  EXPECT_FALSE(app_->paused());

  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_MINIMIZED;
  EXPECT_TRUE(app_->handleEvent(e));
  EXPECT_TRUE(app_->paused());
  e.window.event = SDL_WINDOWEVENT_RESTORED;
  app_->handleEvent(e);
  EXPECT_FALSE(app_->paused());
  e.type = SDL_APP_DIDENTERBACKGROUND;
  app_->handleEvent(e);
  EXPECT_TRUE(app_->paused());
  e.type = SDL_APP_DIDENTERFOREGROUND;
  app_->handleEvent(e);
  EXPECT_FALSE(app_->paused());

  app_->quit();
  EXPECT_TRUE(engine_.quitRequested());
}

}  // namespace
