#pragma once
// Sprites by name ("<sheet>/<frame>"), loaded on first use from assets/sprites. A missing sheet,
// frame or picture is reported once per name and the sprite is then simply not drawn, so a
// missing asset never stops the game.
//
// Sheets a scene will need can be loaded ahead (preload): a thread of the library's own reads
// and decodes their files, and finishPreloaded makes their textures a few at a time on the
// drawing thread, so the frame that first draws them does not wait. What find() gives and
// warns is the same either way.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/BackgroundLoads.h"
#include "engine/render/SpriteSheet.h"

struct SDL_Surface;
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

  /// Decodes a sheet's PNG bytes to a picture; called on any thread. Null (and why in `error`)
  /// on failure.
  using PictureDecoder =
      std::function<std::shared_ptr<SDL_Surface>(const std::string& png, std::string& error)>;
  /// Makes a texture from a decoded picture, on the drawing thread, and reports its size.
  using TextureMaker = std::function<std::shared_ptr<SDL_Texture>(SDL_Surface& picture, int& width,
                                                                  int& height, std::string& error)>;

  /// `log` gets the warnings (stderr when null).
  explicit SpriteLibrary(Log* log = nullptr);
  ~SpriteLibrary();
  SpriteLibrary(const SpriteLibrary&) = delete;
  SpriteLibrary& operator=(const SpriteLibrary&) = delete;

  /// Without a loader (headless, tests) only the indexes load and sprites have no texture.
  void setTextureLoader(TextureLoader loader) { loader_ = std::move(loader); }
  /// A loader in two halves, so preloaded sheets are decoded off the drawing thread.
  void setTextureLoader(PictureDecoder decode, TextureMaker make);
  void setLog(Log* log) { log_ = log; }

  /// The sprite named `ref`, or null (warned once per name) when it cannot be found. An empty
  /// name means "no sprite" and is not warned about.
  const Sprite* find(std::string_view ref);
  /// Drops every sheet and texture (the renderer going away); warnings are not repeated.
  void clear();

  /// Starts reading (and, with a two-half loader, decoding) the sheets of `sheets` on a thread
  /// of the library's own, in order. Sheets loaded or asked for already are skipped. Nothing
  /// happens without a loader: the indexes alone load quickly. Files are read with
  /// Assets::read, so the reader must stay as it is meanwhile.
  void preload(const std::vector<std::string>& sheets);
  /// Finishes up to `most` preloaded sheets whose files are ready (makes their textures) and
  /// returns how many it finished; never waits. Called once per drawn frame.
  int finishPreloaded(int most);
  /// Finishes every preloaded sheet, waiting for the files still being read or decoded; returns
  /// how many it finished (a run that starts in its scene, before the first frame).
  int finishAllPreloaded();
  /// Ends the background loads, waiting for the one under way; what was not made is dropped
  /// (later finds load it themselves). Call it before the loader's owner goes.
  void stopLoading();
  /// The sheet of every sprite in `sprites` and of every frame of the animation controllers in
  /// `controllers`, sorted, each once (what preload needs for a scene).
  static std::vector<std::string> sheetsOf(const std::vector<std::string>& sprites,
                                           const std::vector<std::string>& controllers);
  /// Bumped by clear(), so holders of Sprite pointers know to look again.
  unsigned generation() const { return generation_; }
  /// How many sheets have been made or tried, preloaded or not (tests).
  int sheetCount() const { return static_cast<int>(sheets_.size()); }
  /// How many warnings this library has written (tests).
  int warningCount() const { return warnings_; }

 private:
  struct Sheet {
    bool ok = false;
    std::string problem;  // why the sheet is unusable
    std::shared_ptr<SDL_Texture> texture;
    std::unordered_map<std::string, Sprite> sprites;
  };
  // A sheet's files as read (and maybe decoded), before anything is made of them.
  struct Files {
    std::optional<std::string> index;
    std::optional<std::string> png;        // read only with a loader
    std::shared_ptr<SDL_Surface> picture;  // decoded with a two-half loader
    std::string decodeError;
  };
  Files read(const std::string& name) const;  // any thread
  Sheet& loadSheet(const std::string& name);
  void makeSheet(Sheet& sheet, const std::string& name, Files files);
  void warnOnce(std::string_view ref, const std::string& message);

  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  Log* log_ = nullptr;
  TextureLoader loader_;
  PictureDecoder decode_;
  TextureMaker make_;
  std::unordered_map<std::string, Sheet> sheets_;
  std::unordered_map<std::string, const Sprite*, NameHash, std::equal_to<>>
      cache_;  // resolved names, null when missing
  std::unordered_set<std::string> warned_;
  int warnings_ = 0;
  unsigned generation_ = 1;
  // Every preloaded sheet not yet made; its thread touches nothing else but read().
  BackgroundLoads<Files> preloads_;
};

}  // namespace engine
