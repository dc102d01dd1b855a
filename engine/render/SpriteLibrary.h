#pragma once
// Sprites by name ("<sheet>/<frame>"), loaded on first use from assets/sprites. A missing sheet,
// frame or picture is reported once per name and the sprite is then simply not drawn, so a
// missing asset never stops the game.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/SpriteSheet.h"

struct SDL_Texture;

namespace engine {

class Log;

/// A drawable sprite: its frame and the sheet's texture.
struct Sprite {
  SpriteFrame frame;               ///< place in the sheet and pivot
  float pixelsPerUnit = 24.0f;     ///< sheet pixels per world unit
  SDL_Texture* texture = nullptr;  ///< the sheet's texture; null when there is no renderer
  int textureW = 0;                ///< the sheet picture's width, pixels (0 without a texture)
  int textureH = 0;                ///< the sheet picture's height, pixels
  /// Frame size in world units.
  float widthUnits() const { return static_cast<float>(frame.w) / pixelsPerUnit; }
  float heightUnits() const { return static_cast<float>(frame.h) / pixelsPerUnit; }
};

class SpriteLibrary {
 public:
  /// Makes a texture from a sheet's PNG bytes; returns null (and says why in `error`) on failure.
  /// Also reports the picture's size, so frames outside it are caught.
  using TextureLoader = std::function<std::shared_ptr<SDL_Texture>(const std::string& png, int& width,
                                                                   int& height, std::string& error)>;

  /// `log` gets the warnings (stderr when null).
  explicit SpriteLibrary(Log* log = nullptr);

  /// Without a loader (headless, tests) only the indexes load and sprites have no texture.
  void setTextureLoader(TextureLoader loader) { loader_ = std::move(loader); }
  void setLog(Log* log) { log_ = log; }

  /// The sprite named `ref`, or null (warned once per name) when it cannot be found. An empty
  /// name means "no sprite" and is not warned about.
  const Sprite* find(std::string_view ref);
  /// Drops every sheet and texture (the renderer going away); warnings are not repeated.
  void clear();

  /// Bumped by clear(), so holders of Sprite pointers know to look again.
  unsigned generation() const { return generation_; }
  /// How many warnings this library has written (tests).
  int warningCount() const { return warnings_; }

 private:
  struct Sheet {
    bool ok = false;
    std::string problem;  // why the sheet is unusable
    std::shared_ptr<SDL_Texture> texture;
    std::unordered_map<std::string, Sprite> sprites;
  };
  Sheet& loadSheet(const std::string& name);
  void warnOnce(std::string_view ref, const std::string& message);

  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  Log* log_ = nullptr;
  TextureLoader loader_;
  std::unordered_map<std::string, Sheet> sheets_;
  std::unordered_map<std::string, const Sprite*, NameHash, std::equal_to<>>
      cache_;  // resolved names, null when missing
  std::unordered_set<std::string> warned_;
  int warnings_ = 0;
  unsigned generation_ = 1;
};

}  // namespace engine
