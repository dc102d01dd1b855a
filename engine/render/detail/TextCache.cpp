/*
 * Turns strings into textures and keeps them for reuse. A call to get looks for the finished
 * texture first; on a miss it asks font for an opened size, which asks fontData for the file's
 * bytes, and then renders and stores the result. Failures return null and warn once per key, so a
 * missing font does not fill the log. endFrame advances the frame counter that ages the stored
 * textures.
 */
#include "engine/render/detail/TextCache.h"

#include <cstdio>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace engine::detail {

namespace {
// A rendered string unseen for this many frames is dropped.
constexpr std::uint64_t kKeepFrames = 180;

}  // namespace

std::optional<std::string> readFontFile(const std::string& file) {
  // Packaged builds carry the font among the assets; desktop builds copy it into the build folder.
  if (auto bytes = Assets::read("fonts/" + file)) return bytes;
  if (char* base = SDL_GetBasePath()) {
    std::string path = std::string(base) + "fonts/" + file;
    SDL_free(base);
    if (auto bytes = Assets::read(path)) return bytes;
  }
#ifdef SNARE_FONT_DIR
  if (auto bytes = Assets::read(std::string(SNARE_FONT_DIR) + "/" + file)) return bytes;
#endif
  return std::nullopt;
}

std::string fontFileFor(std::string_view name) {
  if (name == "bold") return "DejaVuSans-Bold.ttf";
  return "DejaVuSans.ttf";
}

std::vector<std::string> fontFiles() { return {fontFileFor("default"), fontFileFor("bold")}; }

void TextCache::addFontFile(const std::string& file, std::optional<std::string> bytes) {
  // The first entry for a file wins. A failed load in fontData leaves an entry as well, so bytes
  // have to be added before the file is first asked for.
  if (!bytes || fonts_.count(file)) return;
  auto data = std::make_unique<FontData>();
  data->bytes = std::move(*bytes);
  fonts_.emplace(file, std::move(data));
}

TextCache::TextCache(SDL_Renderer* renderer, Log* log) : renderer_(renderer), log_(log) {
  ttfReady_ = TTF_WasInit() > 0 || TTF_Init() == 0;
  if (!ttfReady_) warnOnce("ttf", std::string("text cannot be drawn: ") + TTF_GetError());
}

TextCache::~TextCache() {
  // Fonts are closed before their entries go, because an open font still reads from the bytes held
  // there.
  texts_.clear();
  for (auto& [file, data] : fonts_)
    if (data)
      for (auto& [size, f] : data->sizes) TTF_CloseFont(f);
  fonts_.clear();
}

void TextCache::warnOnce(const std::string& key, const std::string& message) {
  if (!warned_.insert(key).second) return;
  if (log_)
    log_->warn(message);
  else
    std::fprintf(stderr, "warning: %s\n", message.c_str());
}

TextCache::FontData* TextCache::fontData(const std::string& file) {
  // An entry is made even when the file turns out to be missing; its null pointer marks the
  // failure, so the disk is not searched again.
  auto [it, fresh] = fonts_.try_emplace(file);
  if (fresh) {
    if (auto bytes = readFontFile(file)) {
      it->second = std::make_unique<FontData>();
      it->second->bytes = std::move(*bytes);
    } else {
      warnOnce("font:" + file, "font '" + file + "' not found; text using it is not drawn");
    }
  }
  return it->second.get();
}

TTF_Font* TextCache::font(std::string_view name, int pixelSize) {
  if (!ttfReady_) return nullptr;
  // An empty name means the default font and gives no warning.
  if (name != "default" && name != "bold" && !name.empty())
    warnOnce("fontname:" + std::string(name),
             "unknown font '" + std::string(name) + "'; using the default font");
  FontData* data = fontData(fontFileFor(name));
  if (!data) return nullptr;
  if (auto it = data->sizes.find(pixelSize); it != data->sizes.end()) return it->second;
  // The stream points into data->bytes without copying, so those bytes must stay unchanged for as
  // long as the font is open.
  SDL_RWops* rw = SDL_RWFromConstMem(data->bytes.data(), static_cast<int>(data->bytes.size()));
  // The 1 hands the stream to SDL_ttf, which closes it with the font or when opening fails.
  TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
  if (!f) {
    warnOnce("open:" + std::string(name),
             "font '" + std::string(name) + "' cannot be opened: " + TTF_GetError());
    return nullptr;
  }
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  data->sizes.emplace(pixelSize, f);
  return f;
}

const TextTexture* TextCache::get(std::string_view text, std::string_view fontName, int pixelSize,
                                  int align) {
  if (text.empty() || pixelSize <= 0) return nullptr;
  // Everything that changes the picture is in the key; the text comes last, so a "|" inside it
  // cannot be mistaken for a separator. Colour is absent because strings are rendered white, ready
  // to be tinted when drawn.
  std::string key;
  key.reserve(text.size() + fontName.size() + 16);
  key.append(fontName)
      .append("|")
      .append(std::to_string(pixelSize))
      .append("|")
      .append(std::to_string(align));
  key.append("|").append(text);
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  TTF_Font* f = font(fontName, pixelSize);
  if (!f) return nullptr;
  // The opened font is shared by all alignments of its size, so this is set before each render.
  TTF_SetFontWrappedAlign(f, align);
  const std::string owned(text);
  SDL_Surface* surface =
      owned.find('\n') == std::string::npos
          ? TTF_RenderUTF8_Blended(f, owned.c_str(), SDL_Color{255, 255, 255, 255})
          : TTF_RenderUTF8_Blended_Wrapped(f, owned.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (!surface) {
    warnOnce("render:" + owned, "text '" + owned + "' cannot be rendered: " + TTF_GetError());
    return nullptr;
  }
  TextTexture t;
  t.w = surface->w;
  t.h = surface->h;
  t.lastUsed = frame_;
  t.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface), SDL_DestroyTexture);
  SDL_FreeSurface(surface);
  if (!t.texture) return nullptr;
  SDL_SetTextureBlendMode(t.texture.get(), SDL_BLENDMODE_BLEND);
  return &texts_.emplace(std::move(key), std::move(t)).first->second;
}

void TextCache::endFrame() {
  ++frame_;
  // Old strings are looked for only every 60th frame. One last used at frame 0 is exactly 180 old
  // at frame 180 and stays; it goes at frame 240.
  if (frame_ % 60 != 0) return;
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames)
      it = texts_.erase(it);
    else
      ++it;
  }
}

}  // namespace engine::detail
