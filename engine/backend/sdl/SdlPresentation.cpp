/*
 * Brings up the on-screen side of a run in dependency order: video, scaling hint, window,
 * renderer, then the systems given to the engine. The pointers kept here are borrowed from the
 * engine and stay null until the window and renderer have opened, so the accessors need a
 * successful open first. Window events then arrive through one hook, which the destructor takes
 * out again.
 */
#include "engine/backend/sdl/SdlPresentation.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <string_view>

#include "engine/app/AppServices.h"
#include "engine/core/Engine.h"
#include "engine/input/SdlEventHook.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/UiSystem.h"

namespace engine {

SdlPresentation::~SdlPresentation() {
  // The hook stays -1 when open failed early or had no input. Otherwise the input system must
  // still be alive here.
  if (input_ && hook_ >= 0) SdlEventHook::remove(*input_, hook_);
}

Window& SdlPresentation::window() const { return *renderer_->window(); }

bool SdlPresentation::open(Engine& engine, InputSystem* input, const PresentationOptions& options,
                           std::string& error) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (!Window::startVideo(error)) {
      error = "no display: " + error;
      return false;
    }
    startedVideo_ = true;
  }
  // Pixel art: never smooth when scaling (startVideo sets it before any other thread runs; a
  // second write is only needed where video was started some other way).
  if (const char* q = SDL_GetHint(SDL_HINT_RENDER_SCALE_QUALITY); !q || std::string_view(q) != "nearest")
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  IMG_Init(IMG_INIT_PNG);
  auto renderer = std::make_unique<Renderer>();
  if (options.decodeAhead) renderer->decodeAhead(*options.decodeAhead);
  auto window = std::make_unique<Window>();
  if (!window->open(options.title, options.width, options.height, error)) return false;
  // Taken before the move below empties the unique_ptr; AppServices is given it later.
  Window* w = window.get();
  if (!renderer->open(std::move(window), error, {options.software, options.vsync})) return false;
  renderer_ = &engine.addSystem(std::move(renderer));
  ui_ = &engine.addSystem(std::make_unique<UiSystem>(engine));
  app_ = &engine.addSystem(std::make_unique<AppServices>(engine, w));
  if (input) {
    input_ = input;
    Renderer* r = renderer_;
    UiSystem* ui = ui_;
    AppServices* app = app_;
    const bool uiEvents = options.uiEvents;
    // Captures copies, since the options and locals end with open. The first handler to return
    // true keeps the event from those after it.
    hook_ = SdlEventHook::add(*input, [r, ui, app, uiEvents](const SDL_Event& e) {
      if (app->handleEvent(e)) return;
      if (r->handleEvent(e)) return;
      if (uiEvents) ui->handleEvent(e, r);
    });
  }
  return true;
}

void addHeadlessServices(Engine& engine) {
  engine.addSystem(std::make_unique<UiSystem>(engine));
  engine.addSystem(std::make_unique<AppServices>(engine, nullptr));
}

}  // namespace engine
