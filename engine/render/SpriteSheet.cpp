/*
 * Reads a sheet's JSON index into frame rectangles and pivots, and cuts sprite references in two.
 * Parsing is all or nothing: a DataFileError from a check ends it, and the single catch turns that
 * into a message and nullopt.
 */
#include "engine/render/SpriteSheet.h"

#include "engine/core/DataFileError.h"
#include "engine/core/JsonDocument.h"

namespace engine {

std::optional<SpriteSheetIndex> parseSpriteSheetIndex(std::string_view json, std::string_view source,
                                                      std::string& error) {
  try {
    const JsonDocument doc = JsonDocument::parse(json, std::string(source));
    const JsonValue root = doc.root();
    root.expectObject("an object {\"frames\": {...}}");
    SpriteSheetIndex index;
    if (const auto ppu = root.find("pixelsPerUnit")) {
      index.pixelsPerUnit = static_cast<float>(ppu->number());
      // Negated so that not-a-number fails along with zero and negatives; without the key the
      // struct's default stands.
      if (!(index.pixelsPerUnit > 0.0f)) ppu->fail("a positive number");
    }
    const JsonValue frames = root.member("frames");
    frames.expectObject("an object of frames");
    for (const std::string& name : frames.keys()) {
      const JsonValue fj = frames.member(name);
      fj.expectObject("a frame {\"x\", \"y\", \"w\", \"h\"}");
      SpriteFrame f;
      f.x = fj.member("x").integer();
      f.y = fj.member("y").integer();
      f.w = fj.member("w").integer();
      f.h = fj.member("h").integer();
      // The pivot is the centre unless the frame says otherwise.
      if (const auto p = fj.find("pivotX")) f.pivotX = static_cast<float>(p->number());
      if (const auto p = fj.find("pivotY")) f.pivotY = static_cast<float>(p->number());
      if (f.x < 0 || f.y < 0 || f.w <= 0 || f.h <= 0) fj.failWith("expected x, y >= 0 and w, h > 0");
      index.frames.emplace(name, f);
    }
    return index;
  } catch (const DataFileError& e) {
    error = e.what();
    return std::nullopt;
  }
}

bool splitSpriteRef(std::string_view ref, std::string& sheet, std::string& frame) {
  // The last slash divides, so a sheet name may itself hold slashes: "a/b/c" gives sheet "a/b" and
  // frame "c". On failure both outputs are left as they were.
  const auto slash = ref.rfind('/');
  if (slash == std::string_view::npos || slash == 0 || slash + 1 == ref.size()) return false;
  sheet.assign(ref.substr(0, slash));
  frame.assign(ref.substr(slash + 1));
  return true;
}

}  // namespace engine
