/*
 * Turns sprite names into pointers to drawable sprites, loading each sheet's index and picture the
 * first time one of its frames is asked for. find() answers from a cache of resolved names, and
 * otherwise goes through loadSheet() and makeSheet(). Preloading splits that path: the background
 * thread only runs read(), while the finishing calls run makeSheet() on the caller's thread and
 * fill the same sheet map. The texture loader has to be set before the first preload, because
 * read() looks at it without a lock.
 */
#include "engine/render/SpriteLibrary.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "engine/anim/AnimControllerLibrary.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace engine {

SpriteLibrary::SpriteLibrary(Log* log)
    : log_(log),
      // The worker frees SDL's per-thread error text as it ends.
      preloads_([this](const std::string& name) { return read(name); }, [] { SDL_TLSCleanup(); }) {}

// The background thread calls read() on this object, so it is ended before the members go.
SpriteLibrary::~SpriteLibrary() { stopLoading(); }

// The combined loader_ is set as well because the other methods test it to learn whether textures
// are wanted at all.
void SpriteLibrary::setTextureLoader(PictureDecoder decode, TextureMaker make) {
  decode_ = std::move(decode);
  make_ = std::move(make);
  loader_ = [this](const std::string& png, int& width, int& height, std::string& error) {
    std::shared_ptr<SDL_Surface> picture = decode_(png, error);
    return picture ? make_(*picture, width, height, error) : nullptr;
  };
}

// Cached pointers point into the sheets, so both maps are emptied together.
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

SpriteLibrary::Files SpriteLibrary::read(const std::string& name) const {
  Files files;
  files.index = Assets::read("sprites/" + name + ".json");
  if (!files.index || !loader_) return files;
  files.png = Assets::read("sprites/" + name + ".png");
  if (files.png && decode_) files.picture = decode_(*files.png, files.decodeError);
  return files;
}

// The entry is inserted before loading, so a sheet that fails stays in the map with its problem
// and is not read again until clear().
SpriteLibrary::Sheet& SpriteLibrary::loadSheet(const std::string& name) {
  auto [it, fresh] = sheets_.try_emplace(name);
  Sheet& sheet = it->second;
  if (!fresh) return sheet;
  std::optional<Files> files = preloads_.take(name);
  makeSheet(sheet, name, files ? std::move(*files) : read(name));
  return sheet;
}

void SpriteLibrary::makeSheet(Sheet& sheet, const std::string& name, Files files) {
  const std::string indexPath = "sprites/" + name + ".json";
  if (!files.index) {
    sheet.problem = "sprite sheet '" + name + "' not found (" + indexPath + ")";
    return;
  }
  std::string error;
  auto index = parseSpriteSheetIndex(*files.index, indexPath, error);
  if (!index) {
    sheet.problem = error;
    return;
  }
  int width = 0;
  int height = 0;
  if (loader_) {
    const std::string picturePath = "sprites/" + name + ".png";
    if (!files.png) {
      sheet.problem = "sprite sheet picture '" + picturePath + "' not found";
      return;
    }
    if (decode_) {
      // When decoding failed there is no picture and make_ is not called, so the decoder's reason
      // must already be in error.
      error = files.decodeError;
      sheet.texture = files.picture ? make_(*files.picture, width, height, error) : nullptr;
    } else {
      sheet.texture = loader_(*files.png, width, height, error);
    }
    if (!sheet.texture) {
      sheet.problem = picturePath + ": " + error;
      return;
    }
  }
  for (const auto& [frameName, frame] : index->frames) {
    // In a picture 64 pixels wide, a frame at x 48 with width 16 ends at 64 and is kept; width 17
    // ends at 65 and is left out. Without a loader the size stays 0, so the test is skipped.
    if (loader_ && (frame.x + frame.w > width || frame.y + frame.h > height)) {
      // Reported when the frame is asked for; the rest of the sheet stays usable.
      continue;
    }
    Sprite s;
    s.frame = frame;
    s.pixelsPerUnit = index->pixelsPerUnit;
    // A plain pointer: the sheet's shared texture keeps it alive, until clear() at the latest.
    s.texture = sheet.texture.get();
    s.textureW = width;
    s.textureH = height;
    sheet.sprites.emplace(frameName, s);
  }
  sheet.ok = true;
}

void SpriteLibrary::preload(const std::vector<std::string>& sheets) {
  if (!loader_) return;
  preloads_.add(sheets, [this](const std::string& name) { return sheets_.count(name) > 0; });
}

int SpriteLibrary::finishPreloaded(int most) {
  std::vector<std::pair<std::string, Files>> ready = preloads_.takeReady(most);
  for (auto& [name, files] : ready) {
    // A find() may have made the sheet already; its files are then dropped, yet still count in the
    // result.
    auto [it, fresh] = sheets_.try_emplace(name);
    if (fresh) makeSheet(it->second, name, std::move(files));
  }
  return static_cast<int>(ready.size());
}

int SpriteLibrary::finishAllPreloaded() {
  std::vector<std::pair<std::string, Files>> all = preloads_.takeAll();
  for (auto& [name, files] : all) {
    auto [it, fresh] = sheets_.try_emplace(name);
    if (fresh) makeSheet(it->second, name, std::move(files));
  }
  return static_cast<int>(all.size());
}

void SpriteLibrary::stopLoading() { preloads_.stop(); }

// The set sorts and merges: hero/run1 and hero/run2 give one entry, hero. Names that do not split
// and controllers that do not load are passed over without a warning.
std::vector<std::string> SpriteLibrary::sheetsOf(const std::vector<std::string>& sprites,
                                                 const std::vector<std::string>& controllers) {
  std::set<std::string> sheets;
  const auto add = [&](std::string_view ref) {
    std::string sheet;
    std::string frame;
    if (splitSpriteRef(ref, sheet, frame)) sheets.insert(std::move(sheet));
  };
  for (const std::string& ref : sprites) add(ref);
  for (const std::string& name : controllers)
    if (auto controller = AnimControllerLibrary::load(name))
      for (const auto& clip : controller->clips)
        for (const SpriteRef& frame : clip.frames) add(frame.name);
  return {sheets.begin(), sheets.end()};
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
      // Elements of an unordered_map keep their address when it grows, so this pointer can be
      // cached while more sheets load.
      found = &s->second;
    } else {
      warnOnce(ref, "sprite '" + std::string(ref) + "' not drawn: sheet '" + sheetName +
                        "' has no such frame (or it lies outside the picture)");
    }
  }
  // Misses are cached as null too, so a missing sprite drawn every frame costs one lookup.
  cache_.emplace(std::string(ref), found);
  return found;
}

}  // namespace engine
