#include "engine/render/SpriteSheet.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

bool readInt(const nlohmann::json& o, const char* key, const std::string& path, int& out,
             std::string& error) {
  auto it = o.find(key);
  if (it == o.end() || !it->is_number_integer()) {
    error = path + "." + key + ": expected an integer";
    return false;
  }
  out = it->get<int>();
  return true;
}

bool readFraction(const nlohmann::json& o, const char* key, const std::string& path, float& out,
                  std::string& error) {
  auto it = o.find(key);
  if (it == o.end()) return true;  // the centre by default
  if (!it->is_number()) {
    error = path + "." + key + ": expected a number";
    return false;
  }
  out = it->get<float>();
  return true;
}

}  // namespace

std::optional<SpriteSheetIndex> parseSpriteSheetIndex(std::string_view json, std::string& error) {
  nlohmann::json doc =
      nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (doc.is_discarded()) {
    error = "not valid JSON";
    return std::nullopt;
  }
  if (!doc.is_object()) {
    error = "$: expected an object";
    return std::nullopt;
  }
  SpriteSheetIndex index;
  if (auto it = doc.find("pixelsPerUnit"); it != doc.end()) {
    if (!it->is_number() || it->get<double>() <= 0.0) {
      error = "$.pixelsPerUnit: expected a positive number";
      return std::nullopt;
    }
    index.pixelsPerUnit = it->get<float>();
  }
  auto frames = doc.find("frames");
  if (frames == doc.end() || !frames->is_object()) {
    error = "$.frames: expected an object of frames";
    return std::nullopt;
  }
  for (auto it = frames->begin(); it != frames->end(); ++it) {
    const std::string path = "$.frames." + it.key();
    if (!it->is_object()) {
      error = path + ": expected an object";
      return std::nullopt;
    }
    SpriteFrame f;
    if (!readInt(*it, "x", path, f.x, error) || !readInt(*it, "y", path, f.y, error) ||
        !readInt(*it, "w", path, f.w, error) || !readInt(*it, "h", path, f.h, error) ||
        !readFraction(*it, "pivotX", path, f.pivotX, error) ||
        !readFraction(*it, "pivotY", path, f.pivotY, error))
      return std::nullopt;
    if (f.x < 0 || f.y < 0 || f.w <= 0 || f.h <= 0) {
      error = path + ": expected x, y >= 0 and w, h > 0";
      return std::nullopt;
    }
    index.frames.emplace(it.key(), f);
  }
  return index;
}

bool splitSpriteRef(std::string_view ref, std::string& sheet, std::string& frame) {
  const auto slash = ref.rfind('/');
  if (slash == std::string_view::npos || slash == 0 || slash + 1 == ref.size()) return false;
  sheet.assign(ref.substr(0, slash));
  frame.assign(ref.substr(slash + 1));
  return true;
}

}  // namespace engine
