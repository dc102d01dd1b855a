#pragma once
// Small sprite sheets made by the tests themselves, in a scratch assets folder.

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Assets.h"

namespace test_sheets {

/// A scratch assets folder that is the assets root while it lives. Each test process gets its
/// own (tests run in parallel, one process per test).
class ScratchAssets {
 public:
  explicit ScratchAssets(const std::string& name)
      : dir_(std::filesystem::path(SNARE_BINARY_DIR) / "test-assets" /
             (name + "-" + std::to_string(getpid()))),
        previous_(engine::Assets::root()) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "sprites");
    engine::Assets::setRoot(dir_.string());
  }
  ~ScratchAssets() {
    engine::Assets::setRoot(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  /// Writes sprites/<name>.json.
  void writeIndex(const std::string& name, const std::string& json) const {
    std::ofstream(dir_ / "sprites" / (name + ".json")) << json;
  }
  /// Writes sprites/<name>.png: `w` x `h`, left half `left`, right half `right` (ARGB).
  void writePicture(const std::string& name, int w, int h, Uint32 left, Uint32 right) const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = x < w / 2 ? left : right;
    IMG_SavePNG(s, (dir_ / "sprites" / (name + ".png")).string().c_str());
    SDL_FreeSurface(s);
  }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
  std::string previous_;
};

}  // namespace test_sheets
