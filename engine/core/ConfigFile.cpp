/*
 * Reads one string setting, turning a DataFileError from loading, checking or reading into error
 * text and an empty result; other exceptions pass through, and on success error is left as it was.
 */
#include "engine/core/ConfigFile.h"

#include "engine/core/DataFileError.h"
#include "engine/core/JsonDocument.h"

namespace engine {

std::optional<std::string> ConfigFile::readString(std::string_view path, std::string_view key,
                                                  std::string& error) {
  try {
    const JsonDocument doc = JsonDocument::load(path);
    const JsonValue root = doc.root();
    root.expectObject("an object of settings");
    return root.member(key).string();
  } catch (const DataFileError& e) {
    error = e.what();
    return std::nullopt;
  }
}

}  // namespace engine
