#pragma once
// Private to the engine: the nlohmann value under a JsonDocument or a JsonValue, for readers
// that keep the parsed value itself (the scene compiler, the settings file). Only engine .cpp
// files include this header.

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/JsonDocument.h"

namespace engine {

struct JsonDocument::Data {
  std::string file;
  nlohmann::json json;
};

/// The nlohmann value a JsonValue views.
inline const nlohmann::json& jsonOf(const JsonValue& v) {
  return *static_cast<const nlohmann::json*>(v.raw());
}

}  // namespace engine
