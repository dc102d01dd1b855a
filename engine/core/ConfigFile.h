#pragma once
// A configuration asset: one JSON object of named settings of the program (comments allowed),
// read through Assets so it also works inside an Android package. Game code reads its settings
// here instead of parsing JSON itself.
//
//   std::string error;
//   if (auto url = ConfigFile::readString("config/game.json", "profileUrl", error)) open(*url);
//   else log.warn(error);

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class ConfigFile {
 public:
  /// The string under `key` in the config asset at `path` (relative to the assets folder), read
  /// through JsonDocument. Nothing, with one DataFileError line in `error` ("config/game.json:
  /// profileUrl: expected a string, got 42"), when the file is missing or damaged, is not a
  /// JSON object, lacks the key or holds something other than a string there.
  static std::optional<std::string> readString(std::string_view path, std::string_view key,
                                               std::string& error);
};

}  // namespace engine
