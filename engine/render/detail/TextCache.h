#pragma once
// Fonts and rendered text for the renderer. Text is rendered white at the size it is shown in
// the window (so it stays sharp at every scale) and tinted when drawn; a rendered string is kept
// while it is in use and dropped after a few seconds unseen.

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {
class Log;
}

namespace engine::detail {

struct TextTexture {
  std::shared_ptr<SDL_Texture> texture;
  int w = 0;
  int h = 0;
  std::uint64_t lastUsed = 0;
};

class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, Log* log);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  /// The text rendered with `font` at `pixelSize`, or null when no font can be had (warned once).
  const TextTexture* get(std::string_view text, std::string_view font, int pixelSize, int align);
  /// Call once per frame: drops text unused for a while.
  void endFrame();
  /// A font file read ahead on another thread (readFontFile); one not found is left for the
  /// first text that needs it to look for again and warn about.
  void addFontFile(const std::string& file, std::optional<std::string> bytes);

 private:
  struct FontData {
    std::string bytes;  // TTF_OpenFontRW reads from these for as long as the font is open
    std::unordered_map<int, TTF_Font*> sizes;
  };
  TTF_Font* font(std::string_view name, int pixelSize);
  FontData* fontData(const std::string& file);
  void warnOnce(const std::string& key, const std::string& message);

  SDL_Renderer* renderer_;
  Log* log_;
  bool ttfReady_ = false;
  std::uint64_t frame_ = 0;
  std::unordered_map<std::string, std::unique_ptr<FontData>> fonts_;  // by file name; null if missing
  std::unordered_map<std::string, TextTexture> texts_;
  std::unordered_set<std::string> warned_;
};

/// The font file a font name stands for ("default", "bold").
std::string fontFileFor(std::string_view name);
/// Every font file a font name can stand for.
std::vector<std::string> fontFiles();
/// A font file's bytes, from the assets, the program's folder or the build's; any thread.
std::optional<std::string> readFontFile(const std::string& file);

}  // namespace engine::detail
