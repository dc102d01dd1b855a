#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <future>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/OutputFile.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/AnimatedSprite.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Drawable.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Window.h"
#include "engine/render/detail/Links.h"
#include "engine/render/detail/SpriteBatch.h"
#include "engine/render/detail/TextCache.h"
#include "engine/render/detail/TileGroundPainter.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// Text taller than this (window pixels) is drawn at this height: a wild size in a scene must
// not make the font library build enormous glyphs.
constexpr float kMaxTextPixels = 512.0f;

int textPixels(float pixelHeight) {
  return static_cast<int>(std::lround(std::min(pixelHeight, kMaxTextPixels)));
}

bool drawsBefore(const Drawable* a, const Drawable* b) {
  if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
  return a->sequence() < b->sequence();
}

std::string screenshotPath() {
  char* pref = SDL_GetPrefPath("Snare", "Snare");
  std::string folder = pref ? pref : "";
  SDL_free(pref);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  for (int n = 0;; ++n) {
    std::string path = folder;
    path.append("screenshot-").append(stamp);
    if (n > 0) path.append("-").append(std::to_string(n));
    path.append(".png");
    if (SDL_RWops* existing = SDL_RWFromFile(path.c_str(), "rb")) {
      SDL_RWclose(existing);
      continue;
    }
    return path;
  }
}

// The PNG of `surface` into `out`, through a stream that grows as the image library writes.
bool encodePng(SDL_Surface* surface, std::string& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return false;
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops* self) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
  };
  // Only ever written straight through: a seek reports where the end is.
  rw->seek = [](SDL_RWops* self, Sint64, int) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(self->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    return count;
  };
  rw->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  rw->type = SDL_RWOPS_UNKNOWN;
  return IMG_SavePNG_RW(surface, rw, 1) == 0;
}

}  // namespace

struct Renderer::Impl final : DrawContext {
  std::unique_ptr<Window> ownedWindow;  // goes after the SDL renderer drawing into it
  Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  // The drawing context's own picture format; pictures decoded ahead of open() may have another.
  std::atomic<Uint32> nativeFormat{SDL_PIXELFORMAT_ARGB8888};
  SpriteLibrary library;
  std::unique_ptr<detail::TextCache> text_;
  detail::SpriteBatch batch;
  WorldView worldView;
  Letterbox box;
  RenderStats stats;
  Engine* engine = nullptr;
  PhysicsWorld* physics = nullptr;
  double alpha = 0.0;
  bool debug = false;
  bool screenshotWanted = false;
  bool shown = false;  // a frame has been presented
  bool pictureLoaderSet = false;
  std::shared_ptr<SDL_Texture> flatTexel;  // white, for flat colours on a GPU (see SpriteBatch)
  // Font files read while the drawing context is made (decodeAhead), taken by open().
  std::future<std::vector<std::optional<std::string>>> fontsAhead;
  bool drawing = true;
  double lastAlpha = 0.0;
  Renderer::Overlay overlay;
  std::string screenshotTarget;
  std::string lastScreenshot;
  std::string notice;      // the line shown after a screenshot, "" when none
  Uint64 noticeUntil = 0;  // SDL ticks (ms) at which it goes
  std::vector<Drawable*> order;
  // What order was listed from: the drawables' change count and the engine drawn (see sortWorld).
  std::uint64_t orderChanges = 0;
  const Engine* orderEngine = nullptr;
  detail::TileGroundPainter ground;

  ~Impl() override {
    library.stopLoading();  // its thread decodes with this renderer's picture format
    library.clear();
    text_.reset();
    flatTexel.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    sdl = nullptr;
  }

  // Any thread: decoding and converting touch no drawing state.
  std::shared_ptr<SDL_Surface> decodePicture(const std::string& png, std::string& error) const {
    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    SDL_Surface* loaded = rw ? IMG_LoadPNG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!loaded) {
      error = std::string("not a readable PNG: ") + IMG_GetError();
      return nullptr;
    }
    // The renderer's own pixel format: the software renderer blends it several times faster.
    SDL_Surface* native = SDL_ConvertSurfaceFormat(loaded, nativeFormat, 0);
    SDL_FreeSurface(loaded);
    if (!native) {
      error = std::string("cannot convert the picture: ") + SDL_GetError();
      return nullptr;
    }
    return std::shared_ptr<SDL_Surface>(native, SDL_FreeSurface);
  }

  std::shared_ptr<SDL_Texture> makeTexture(SDL_Surface& picture, int& w, int& h, std::string& error) {
    w = picture.w;
    h = picture.h;
    // Decoded before the drawing context said its format: converted now, as decoding would have.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> converted(nullptr, SDL_FreeSurface);
    if (picture.format->format != nativeFormat) {
      converted.reset(SDL_ConvertSurfaceFormat(&picture, nativeFormat, 0));
      if (!converted) {
        error = std::string("cannot convert the picture: ") + SDL_GetError();
        return nullptr;
      }
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(sdl, converted ? converted.get() : &picture);
    if (!t) {
      error = std::string("cannot make a texture: ") + SDL_GetError();
      return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    return std::shared_ptr<SDL_Texture>(t, SDL_DestroyTexture);
  }

  // DrawContext
  const WorldView& view() const override { return worldView; }
  SpriteLibrary& sprites() override { return library; }

  // Moving bodies are drawn between their last two physics steps, so 50 steps a second look
  // smooth on faster displays; without a physics world the transform is the place.
  void drawPose(const Object& object, Vec3& position, Quat& rotation) override {
    if (physics) {
      const DrawPose pose = physics->drawPose(object, alpha);
      position = pose.position;
      rotation = pose.rotation;
    } else {
      position = object.transform().position();
      rotation = object.transform().rotation();
    }
  }

  void quad(const Sprite& sprite, const Vec2 corners[4], Rgba colour, float u0, float v0, float u1,
            float v1) override {
    if (!sprite.texture || sprite.textureW <= 0 || sprite.textureH <= 0) return;
    const float tw = static_cast<float>(sprite.textureW);
    const float th = static_cast<float>(sprite.textureH);
    const SpriteFrame& f = sprite.frame;
    const float uv[4] = {(static_cast<float>(f.x) + u0 * static_cast<float>(f.w)) / tw,
                         (static_cast<float>(f.y) + v0 * static_cast<float>(f.h)) / th,
                         (static_cast<float>(f.x) + u1 * static_cast<float>(f.w)) / tw,
                         (static_cast<float>(f.y) + v1 * static_cast<float>(f.h)) / th};
    batch.quad(sprite.texture, uv, corners, colour);
  }

  void text(std::string_view s, std::string_view font, float pixelHeight, Vec2 at, TextAlign align,
            Rgba colour) override {
    const int alignCode = align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                          : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                      : TTF_WRAPPED_ALIGN_CENTER;
    if (!(pixelHeight >= 1.0f)) return;
    const detail::TextTexture* t = text_->get(s, font, textPixels(pixelHeight), alignCode);
    if (!t) return;
    const float w = static_cast<float>(t->w);
    const float h = static_cast<float>(t->h);
    float x = at.x;
    if (align == TextAlign::Center) x -= w * 0.5f;
    if (align == TextAlign::Right) x -= w;
    x = std::round(x);
    const float y = std::round(at.y);
    const Vec2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    const float uv[4] = {0, 0, 1, 1};
    batch.quad(t->texture.get(), uv, corners, colour);
  }

  Vec2 measureText(std::string_view s, std::string_view font, float pixelHeight) override {
    if (!(pixelHeight >= 1.0f)) return {0, 0};
    const detail::TextTexture* t = text_->get(s, font, textPixels(pixelHeight), TTF_WRAPPED_ALIGN_CENTER);
    if (!t) return {0, std::min(pixelHeight, kMaxTextPixels)};
    return {static_cast<float>(t->w), static_cast<float>(t->h)};
  }

  void rect(Vec2 topLeft, Vec2 size, Rgba colour) override {
    const Vec2 corners[4] = {topLeft,
                             {topLeft.x + size.x, topLeft.y},
                             {topLeft.x + size.x, topLeft.y + size.y},
                             {topLeft.x, topLeft.y + size.y}};
    const float uv[4] = {0, 0, 1, 1};
    batch.quad(nullptr, uv, corners, colour);
  }

  void line(Vec2 from, Vec2 to, Rgba colour) override {
    batch.flush();
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl, static_cast<Uint8>(colour.r * 255), static_cast<Uint8>(colour.g * 255),
                           static_cast<Uint8>(colour.b * 255), static_cast<Uint8>(colour.a * 255));
    SDL_RenderDrawLineF(sdl, from.x, from.y, to.x, to.y);
  }

  void sortWorld(Engine& e) {
    // The pieces change only when some come or go; between, a changed sorting order is all that
    // can unsort last frame's order, and most frames none has changed.
    if (orderChanges != Drawable::activeChanges() || orderEngine != &e) {
      order.clear();
      for (Drawable* d : Drawable::active())
        if (d->hasObject() && &d->engine() == &e) order.push_back(d);
      orderChanges = Drawable::activeChanges();
      orderEngine = &e;
    } else if (std::is_sorted(order.begin(), order.end(), drawsBefore)) {
      return;
    }
    std::sort(order.begin(), order.end(), drawsBefore);
  }

  void showNotice(std::string line) {
    // Long reasons (a path, a library's error) are cut so the line fits the picture.
    constexpr std::size_t kMaxChars = 90;
    if (line.size() > kMaxChars) line = line.substr(0, kMaxChars - 3) + "...";
    notice = std::move(line);
    noticeUntil = SDL_GetTicks64() + static_cast<Uint64>(Renderer::kNoticeSeconds * 1000);
  }

  // The screenshot's line along the bottom of the picture, drawn after the picture was taken so
  // that it is never in a screenshot itself.
  void drawNotice() {
    if (notice.empty()) return;
    if (SDL_GetTicks64() >= noticeUntil) {
      notice.clear();
      return;
    }
    const float scale = box.scale > 0 ? box.scale : 1.0f;
    const float height = 12.0f * scale;
    const Vec2 size = measureText(notice, "default", height);
    const float pad = 4.0f * scale;
    const Vec2 at{static_cast<float>(box.x) + static_cast<float>(box.w) * 0.5f,
                  static_cast<float>(box.y + box.h) - size.y - 3 * pad};
    rect({at.x - size.x * 0.5f - pad, at.y - pad}, {size.x + 2 * pad, size.y + 2 * pad},
         {0.05f, 0.05f, 0.08f, 0.85f});
    text(notice, "default", height, at, TextAlign::Center, {1, 1, 1, 1});
    batch.flush();
  }

  void saveScreenshot() {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(sdl, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    std::string path = screenshotTarget.empty() ? screenshotPath() : screenshotTarget;
    screenshotTarget.clear();
    // The picture is made in memory, then written whole or not at all: the image library does
    // not look at its own writes, and a full disk must not leave a cut-off file called saved.
    std::string png;
    std::string error;
    if (!shot) {
      error = SDL_GetError();
    } else if (SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
      error = SDL_GetError();
    } else if (!encodePng(shot, png)) {
      error = std::string("cannot make the picture: ") + SDL_GetError();
    } else if (OutputFile::replace(path, png, error)) {
      lastScreenshot = path;
      std::fprintf(stderr, "screenshot saved: %s\n", path.c_str());
      showNotice("Screenshot saved: " + std::filesystem::path(path).filename().string());
    }
    if (!error.empty()) {
      if (engine) engine->log().warn("screenshot not saved to " + path + ": " + error);
      showNotice("Screenshot not saved: " + error);
    }
    if (shot) SDL_FreeSurface(shot);
  }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

bool Renderer::open(std::unique_ptr<Window> ownedWindow, std::string& error, RendererOptions options) {
  if (impl_->sdl) {
    error = "the renderer is open already";
    return false;
  }
  if (!ownedWindow || !ownedWindow->isOpen()) {
    error = "the window is not open";
    return false;
  }
  impl_->ownedWindow = std::move(ownedWindow);
  Window& window = *impl_->ownedWindow;
  impl_->window = &window;
  Uint32 flags = options.software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
  if (options.vsync && !options.software) flags |= SDL_RENDERER_PRESENTVSYNC;
  impl_->sdl = SDL_CreateRenderer(window.sdl(), -1, flags);
  if (!impl_->sdl && !options.software)
    impl_->sdl = SDL_CreateRenderer(window.sdl(), -1, SDL_RENDERER_SOFTWARE);
  if (!impl_->sdl) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo info{};
  const bool known = SDL_GetRendererInfo(impl_->sdl, &info) == 0;
  if (known && info.num_texture_formats > 0) impl_->nativeFormat = info.texture_formats[0];
  setPictureLoader();
  if (known && !(info.flags & SDL_RENDERER_SOFTWARE)) {
    if (SDL_Texture* t =
            SDL_CreateTexture(impl_->sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1)) {
      const Uint32 white = 0xffffffff;
      SDL_UpdateTexture(t, nullptr, &white, sizeof white);
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
      impl_->flatTexel.reset(t, SDL_DestroyTexture);
    }
  }
  impl_->text_ =
      std::make_unique<detail::TextCache>(impl_->sdl, Engine::exists() ? &Engine::current().log() : nullptr);
  if (impl_->fontsAhead.valid()) {
    std::vector<std::optional<std::string>> bytes = impl_->fontsAhead.get();
    const std::vector<std::string> files = detail::fontFiles();
    for (std::size_t i = 0; i < files.size() && i < bytes.size(); ++i)
      impl_->text_->addFontFile(files[i], std::move(bytes[i]));
  }
  return true;
}

void Renderer::setPictureLoader() {
  if (impl_->pictureLoaderSet) return;
  impl_->pictureLoaderSet = true;
  if (Engine::exists()) impl_->library.setLog(&Engine::current().log());
  impl_->library.setTextureLoader(
      [impl = impl_.get()](const std::string& png, std::string& err) {
        return impl->decodePicture(png, err);
      },
      [impl = impl_.get()](SDL_Surface& picture, int& w, int& h, std::string& err) {
        return impl->makeTexture(picture, w, h, err);
      });
}

void Renderer::decodeAhead(const AssetNames& names) {
  if (impl_->sdl) return;
  // Only the decoding half runs before open; nothing asks for a texture until then.
  setPictureLoader();
  if (!impl_->fontsAhead.valid())
    impl_->fontsAhead = std::async(std::launch::async, [] {
      std::vector<std::optional<std::string>> bytes;
      for (const std::string& file : detail::fontFiles()) bytes.push_back(detail::readFontFile(file));
      return bytes;
    });
  impl_->library.preload(
      SpriteLibrary::sheetsOf(names.of<asset_kind::Sprite>(), names.of<asset_kind::Anim>()));
}

bool Renderer::isOpen() const { return impl_->sdl != nullptr; }
Window* Renderer::window() const { return impl_->window; }
SDL_Renderer* Renderer::sdl() const { return impl_->sdl; }
SpriteLibrary& Renderer::sprites() { return impl_->library; }

void Renderer::preload(const AssetNames& names) {
  if (!impl_->sdl) return;  // nothing to draw with: sheets load as they are asked for
  impl_->library.preload(
      SpriteLibrary::sheetsOf(names.of<asset_kind::Sprite>(), names.of<asset_kind::Anim>()));
}
void Renderer::finishPreloads() { impl_->library.finishAllPreloaded(); }
void Renderer::requestScreenshot() { impl_->screenshotWanted = true; }
void Renderer::requestScreenshot(std::string path) {
  impl_->screenshotWanted = true;
  impl_->screenshotTarget = std::move(path);
}
const std::string& Renderer::lastScreenshot() const { return impl_->lastScreenshot; }
const std::string& Renderer::notice() const { return impl_->notice; }
void Renderer::setDebugDraw(bool on) { impl_->debug = on; }
bool Renderer::debugDraw() const { return impl_->debug; }
const Letterbox& Renderer::letterbox() const { return impl_->box; }
const RenderStats& Renderer::stats() const { return impl_->stats; }

void Renderer::sceneUnloading(Engine& /*engine*/) {
  impl_->order.clear();
  impl_->ground.clear();
}

void Renderer::objectActivated(Object& object) { impl_->ground.track(object); }

bool Renderer::handleEvent(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
  const SDL_Keycode key = event.key.keysym.sym;
  if (key == SDLK_F12) {
    requestScreenshot();
    return true;
  }
  if (key == SDLK_F3) {
    impl_->debug = !impl_->debug;
    return true;
  }
  return false;
}

void Renderer::draw(Engine& engine, double alpha) {
  Impl& m = *impl_;
  if (!m.sdl || !m.window || m.window->isMinimised() || !m.drawing) return;
  m.lastAlpha = alpha;
  m.engine = &engine;
  m.physics = engine.system<PhysicsWorld>();
  m.alpha = alpha;
  m.library.setLog(&engine.log());

  int outW = 0;
  int outH = 0;
  SDL_GetRendererOutputSize(m.sdl, &outW, &outH);
  m.box = computeLetterbox(outW, outH);
  m.worldView.box = m.box;

  Camera* camera = nullptr;
  for (Camera* c : Camera::all())
    if (c->hasObject() && &c->engine() == &engine && c->isActiveAndEnabled()) {
      camera = c;
      break;
    }
  Vec3 background{0, 0, 0};
  if (camera) {
    const Object& rig = camera->object();
    m.worldView.center = (m.drawPosition(rig) + animatedOffset(rig)).xy();
    m.worldView.pixelsPerUnit = camera->pixelsPerUnit();
    background = camera->backgroundColor;
  } else {
    m.worldView.center = {};
    m.worldView.pixelsPerUnit = 24.0f;
  }

  // Black bars around the picture, the camera's background inside it. A picture that fills the
  // window has no bars: a clear in its background is all (the cheapest thing a GPU draws).
  const Uint8 bgR = static_cast<Uint8>(std::lround(clampf(background.x, 0, 1) * 255));
  const Uint8 bgG = static_cast<Uint8>(std::lround(clampf(background.y, 0, 1) * 255));
  const Uint8 bgB = static_cast<Uint8>(std::lround(clampf(background.z, 0, 1) * 255));
  const bool bars = m.box.x > 0 || m.box.y > 0 || m.box.w < outW || m.box.h < outH;
  SDL_RenderSetClipRect(m.sdl, nullptr);
  if (bars)
    SDL_SetRenderDrawColor(m.sdl, 0, 0, 0, 255);
  else
    SDL_SetRenderDrawColor(m.sdl, bgR, bgG, bgB, 255);
  SDL_RenderClear(m.sdl);
  const SDL_Rect clip{m.box.x, m.box.y, m.box.w, m.box.h};
  SDL_RenderSetClipRect(m.sdl, &clip);
  m.batch.begin(m.sdl);
  m.batch.setFlatTexture(m.flatTexel.get());
  if (bars && m.flatTexel) {
    // Opaque, so blending leaves exactly the colour.
    m.rect({static_cast<float>(clip.x), static_cast<float>(clip.y)},
           {static_cast<float>(clip.w), static_cast<float>(clip.h)},
           Rgba{clampf(background.x, 0, 1), clampf(background.y, 0, 1), clampf(background.z, 0, 1), 1});
  } else if (bars) {
    SDL_SetRenderDrawColor(m.sdl, bgR, bgG, bgB, 255);
    SDL_RenderFillRect(m.sdl, &clip);
  }
  // Flat rectangles (untextured geometry) take the renderer's blend mode: they fade by alpha.
  SDL_SetRenderDrawBlendMode(m.sdl, SDL_BLENDMODE_BLEND);
  m.sortWorld(engine);
  bool groundDrawn = false;
  for (Drawable* d : m.order) {
    if (!groundDrawn && d->sortingOrder >= 0) {
      m.ground.draw(m);
      groundDrawn = true;
    }
    d->draw(m);
  }
  if (!groundDrawn) m.ground.draw(m);
  m.stats.drawables = static_cast<int>(m.order.size());

  Canvas::paintAll(engine, m);
  if (m.debug) detail::drawPhysicsDebug(engine, m);
  if (m.overlay) {
    SDL_RenderSetClipRect(m.sdl, nullptr);
    m.overlay(m, m.box);
  }
  m.batch.flush();
  m.stats.quads = m.batch.quads();
  m.stats.submissions = m.batch.submissions();

  if (m.screenshotWanted) {
    m.screenshotWanted = false;
    m.saveScreenshot();
  }
  m.drawNotice();
  SDL_RenderPresent(m.sdl);
  if (!m.shown) {
    // The first picture on screen: tools time the start-up by it.
    m.shown = true;
    engine.trace().event("shown");
  }
  // Textures of sheets loaded ahead, a few a frame so no frame grows much.
  m.library.finishPreloaded(kPreloadedSheetsPerFrame);
  m.text_->endFrame();
}

void Renderer::setOverlay(Overlay overlay) { impl_->overlay = std::move(overlay); }

void Renderer::setDrawing(bool on) { impl_->drawing = on; }

void Renderer::redraw(Engine& engine) { draw(engine, impl_->lastAlpha); }

}  // namespace engine
