#pragma once
// The index of one sprite sheet: where each named frame sits in the sheet's picture and where
// its pivot is. Sheets live in assets/sprites/<sheet>.png with <sheet>.json beside them, and a
// sprite is named "<sheet>/<frame>".

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

/// One frame of a sheet.
struct SpriteFrame {
  int x = 0;            ///< left edge in the sheet, pixels
  int y = 0;            ///< top edge in the sheet, pixels
  int w = 0;            ///< width, pixels (> 0)
  int h = 0;            ///< height, pixels (> 0)
  float pivotX = 0.5f;  ///< pivot as a fraction of the width, from the left
  float pivotY = 0.5f;  ///< pivot as a fraction of the height, from the top
};

/// A parsed sheet index.
struct SpriteSheetIndex {
  float pixelsPerUnit = 24.0f;  ///< sheet pixels per world unit (> 0)
  std::unordered_map<std::string, SpriteFrame> frames;
};

/// Parses a sheet index (through JsonDocument); `source` names the file in messages. On failure
/// returns nullopt and says why in `error`, one line naming the file, the JSON path and what was
/// expected, so one damaged sheet is reported clearly.
std::optional<SpriteSheetIndex> parseSpriteSheetIndex(std::string_view json, std::string_view source,
                                                      std::string& error);

/// A sprite reference split into its sheet and frame ("kid/idle_0" -> "kid", "idle_0").
/// Returns false when the text has no '/' or an empty part.
bool splitSpriteRef(std::string_view ref, std::string& sheet, std::string& frame);

}  // namespace engine
