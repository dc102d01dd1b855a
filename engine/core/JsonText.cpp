/*
 * Builds JSON text by appending to a string the caller owns, so a larger dump can grow in one
 * buffer. Apart from the fixed shape in appendVec3(), the caller writes the keys, commas and
 * brackets around the values.
 */
#include "engine/core/JsonText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine::json {

void appendString(std::string& out, std::string_view s) {
  out.push_back('"');
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out.push_back(ch);
        }
    }
  }
  out.push_back('"');
}

void appendNumber(std::string& out, float v) {
  if (!std::isfinite(v)) {
    out += "null";
    return;
  }
  if (v == 0.0f) v = 0.0f;  // -0 prints as 0
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, res.ptr);
}

void appendNumber(std::string& out, std::int64_t v) {
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, res.ptr);
}

void appendVec3(std::string& out, Vec3 v) {
  out += "{\"x\":";
  appendNumber(out, v.x);
  out += ",\"y\":";
  appendNumber(out, v.y);
  out += ",\"z\":";
  appendNumber(out, v.z);
  out.push_back('}');
}

}  // namespace engine::json
