#include "engine/core/ConfigFile.h"

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"

namespace engine {

std::optional<std::string> ConfigFile::readString(std::string_view path, std::string_view key,
                                                  std::string& error) {
  const std::string file(path);
  const std::optional<std::string> text = Assets::read(path);
  if (!text) {
    error = file + ": cannot be read";
    return std::nullopt;
  }
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text->begin(), text->end(), nullptr, true, true);
  } catch (const nlohmann::json::parse_error& e) {
    error = file + ": not valid JSON: " + e.what();
    return std::nullopt;
  }
  if (!doc.is_object()) {
    error = file + ": expected an object of settings";
    return std::nullopt;
  }
  const auto it = doc.find(key);
  if (it == doc.end()) {
    error = file + ": no \"" + std::string(key) + "\"";
    return std::nullopt;
  }
  if (!it->is_string()) {
    error = file + ": \"" + std::string(key) + "\" should be a string";
    return std::nullopt;
  }
  return it->get<std::string>();
}

}  // namespace engine
