#pragma once
// Writing JSON text for traces and state dumps. Floats print in the shortest form that reads
// back as the same float, so equal values print equally and different ones differently.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine::json {

/// Appends `s` as a JSON string literal (UTF-8 passes through; control characters escaped).
void appendString(std::string& out, std::string_view s);
/// Appends the shortest round-trip form of a float; non-finite values become null.
void appendNumber(std::string& out, float v);
void appendNumber(std::string& out, std::int64_t v);
/// Appends {"x":…,"y":…,"z":…}.
void appendVec3(std::string& out, Vec3 v);

}  // namespace engine::json
