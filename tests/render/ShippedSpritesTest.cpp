// The art the game ships loads in the game's own sprite library: every frame of every sheet,
// every frame an animation controller names, and every sprite the scenes and templates name.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Collects sprite references by reading the shipped JSON directly, then asks one SpriteLibrary for
// each, so a name that cannot load fails along with the file that holds it. The fixture's loader
// decodes real PNG data and makes real textures on a small software renderer, with no window. Both
// tests also need the library's warning count to stay at zero.
json readJson(const fs::path& p) {
  std::ifstream in(p);
  // Exceptions stay on, so a missing or malformed file throws here and fails the test.
  return json::parse(in, nullptr, true, /*ignore_comments=*/true);
}

class ShippedSprites : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Assets::setRoot(std::string(SNARE_SOURCE_DIR) + "/assets");
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    log_.setQuiet(true);
    lib_.setLog(&log_);
    lib_.setTextureLoader([this](const std::string& png, int& w, int& h, std::string& error) {
      // The memory stream does not copy the PNG bytes, so they must last through this call; the
      // trailing 1 has the loader close the stream, even when decoding fails.
      SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
      if (!s) {
        error = IMG_GetError();
        return std::shared_ptr<SDL_Texture>();
      }
      w = s->w;
      h = s->h;
      SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
      SDL_FreeSurface(s);
      return std::shared_ptr<SDL_Texture>(t, SDL_DestroyTexture);
    });
  }
  void TearDown() override {
    // Textures belong to the renderer, so the library lets go of them before it is destroyed, and
    // the surface it draws into goes last.
    lib_.clear();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  void expectLoads(const std::string& ref, const std::string& where) {
    EXPECT_NE(lib_.find(ref), nullptr) << ref << " (named in " << where << ")";
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  engine::Log log_;
  engine::SpriteLibrary lib_;
};

TEST_F(ShippedSprites, EveryFrameOfEverySheetLoads) {
  int frames = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(SNARE_SOURCE_DIR) / "assets/sprites")) {
    if (entry.path().extension() != ".json") continue;
    const std::string sheet = entry.path().stem().string();
    const json index = readJson(entry.path());
    for (const auto& frame : index.at("frames").items()) {
      expectLoads(sheet + "/" + frame.key(), entry.path().filename().string());
      ++frames;
    }
  }
  // Without this floor, a folder with no sheets would pass, having loaded nothing and warned of
  // nothing.
  EXPECT_GT(frames, 100);
  EXPECT_EQ(lib_.warningCount(), 0) << (log_.warnings().empty() ? "" : log_.warnings().front());
}

TEST_F(ShippedSprites, EverySpriteTheControllersScenesAndTemplatesNameExists) {
  // Sprite references are the strings held by "sprite" fields and controller clip frames.
  std::function<void(const json&, const std::string&)> walk = [&](const json& j, const std::string& where) {
    if (j.is_object()) {
      for (const auto& [key, value] : j.items()) {
        if (key == "sprite" && value.is_string() && !value.get<std::string>().empty())
          expectLoads(value.get<std::string>(), where);
        else if (key == "frames" && value.is_array())
          for (const auto& f : value)
            if (f.is_string()) expectLoads(f.get<std::string>(), where);
        // Goes down into values already checked above: in {"frames": ["a/b", {"sprite": "c/d"}]}
        // the loop takes a/b and this call reaches c/d. A plain string ends the descent, so a/b is
        // not checked twice.
        walk(value, where);
      }
    } else if (j.is_array()) {
      for (const auto& v : j) walk(v, where);
    }
  };
  for (const char* folder : {"assets/anim", "assets/scenes", "assets/templates"})
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(SNARE_SOURCE_DIR) / folder))
      if (entry.path().extension() == ".json") walk(readJson(entry.path()), entry.path().string());
  EXPECT_EQ(lib_.warningCount(), 0) << (log_.warnings().empty() ? "" : log_.warnings().front());
}

}  // namespace
