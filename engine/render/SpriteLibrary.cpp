#include "engine/render/SpriteLibrary.h"

#include <cstdio>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace engine {

SpriteLibrary::SpriteLibrary(Log* log) : log_(log) {}

void SpriteLibrary::clear() {
  cache_.clear();
  sheets_.clear();
  ++generation_;
}

void SpriteLibrary::warnOnce(std::string_view ref, const std::string& message) {
  if (!warned_.emplace(ref).second) return;
  ++warnings_;
  if (log_)
    log_->warn(message);
  else
    std::fprintf(stderr, "warning: %s\n", message.c_str());
}

SpriteLibrary::Sheet& SpriteLibrary::loadSheet(const std::string& name) {
  auto [it, fresh] = sheets_.try_emplace(name);
  Sheet& sheet = it->second;
  if (!fresh) return sheet;

  const std::string indexPath = "sprites/" + name + ".json";
  auto text = Assets::read(indexPath);
  if (!text) {
    sheet.problem = "sprite sheet '" + name + "' not found (" + indexPath + ")";
    return sheet;
  }
  std::string error;
  auto index = parseSpriteSheetIndex(*text, error);
  if (!index) {
    sheet.problem = indexPath + ": " + error;
    return sheet;
  }
  int width = 0;
  int height = 0;
  if (loader_) {
    const std::string picturePath = "sprites/" + name + ".png";
    auto png = Assets::read(picturePath);
    if (!png) {
      sheet.problem = "sprite sheet picture '" + picturePath + "' not found";
      return sheet;
    }
    sheet.texture = loader_(*png, width, height, error);
    if (!sheet.texture) {
      sheet.problem = picturePath + ": " + error;
      return sheet;
    }
  }
  for (const auto& [frameName, frame] : index->frames) {
    if (loader_ && (frame.x + frame.w > width || frame.y + frame.h > height)) {
      // Reported when the frame is asked for; the rest of the sheet stays usable.
      continue;
    }
    Sprite s;
    s.frame = frame;
    s.pixelsPerUnit = index->pixelsPerUnit;
    s.texture = sheet.texture.get();
    s.textureW = width;
    s.textureH = height;
    sheet.sprites.emplace(frameName, s);
  }
  sheet.ok = true;
  return sheet;
}

const Sprite* SpriteLibrary::find(std::string_view ref) {
  if (ref.empty()) return nullptr;
  if (auto it = cache_.find(ref); it != cache_.end()) return it->second;

  const Sprite* found = nullptr;
  std::string sheetName;
  std::string frameName;
  if (!splitSpriteRef(ref, sheetName, frameName)) {
    warnOnce(ref, "sprite '" + std::string(ref) + "': expected a name of the form sheet/frame");
  } else if (!Assets::isAssetPath(sheetName)) {
    warnOnce(ref, "sprite '" + std::string(ref) + "' not drawn: its sheet name leaves the assets folder");
  } else {
    Sheet& sheet = loadSheet(sheetName);
    if (!sheet.ok) {
      warnOnce(ref, "sprite '" + std::string(ref) + "' not drawn: " + sheet.problem);
    } else if (auto s = sheet.sprites.find(frameName); s != sheet.sprites.end()) {
      found = &s->second;
    } else {
      warnOnce(ref, "sprite '" + std::string(ref) + "' not drawn: sheet '" + sheetName +
                        "' has no such frame (or it lies outside the picture)");
    }
  }
  cache_.emplace(std::string(ref), found);
  return found;
}

}  // namespace engine
