/*
 * Reads typed values out of a nlohmann value held behind an untyped pointer, checking kind and
 * range before converting. Refusals end in failWith(), which throws with the file name and path,
 * mostly by way of fail(), which adds what was found instead. find() and element() step down the
 * tree and extend the parent's path, so an error deep in a file names its exact place.
 */
#include "engine/core/JsonValue.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/DataFileError.h"
#include "engine/core/MessageText.h"

namespace engine {

namespace {

using Json = nlohmann::json;

const Json& J(const void* p) { return *static_cast<const Json*>(p); }

}  // namespace

bool JsonValue::isNull() const { return J(json_).is_null(); }
bool JsonValue::isBool() const { return J(json_).is_boolean(); }
bool JsonValue::isNumber() const { return J(json_).is_number(); }
bool JsonValue::isString() const { return J(json_).is_string(); }
bool JsonValue::isArray() const { return J(json_).is_array(); }
bool JsonValue::isObject() const { return J(json_).is_object(); }

double JsonValue::number() const {
  const Json& j = J(json_);
  if (!j.is_number()) fail("a number");
  const double v = j.get<double>();
  // Callers such as vec2() narrow the result to float, and a double like 1e39 lies beyond what a
  // float can hold.
  if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(FLT_MAX))
    fail("a number in the range of float");
  return v;
}

int JsonValue::integer() const {
  const Json& j = J(json_);
  // is_number_integer() is also true for unsigned values, so this test has to come first. Read as
  // a signed 64-bit number, 18446744073709551615 would turn into -1 and pass the range check
  // below.
  if (j.is_number_unsigned()) {
    if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
      fail("an integer in the range of int");
    return static_cast<int>(j.get<std::uint64_t>());
  }
  if (j.is_number_integer()) {
    const std::int64_t v = j.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
      fail("an integer in the range of int");
    return static_cast<int>(v);
  }
  if (j.is_number_float()) {
    // 3.0 is fine; 3.5 is not.
    const double v = j.get<double>();
    // The range is tested before the cast because converting a double that does not fit in int is
    // undefined. 3.0 returns 3, while 3.5 and 1e10 drop through to the error.
    if (std::isfinite(v) && v == std::trunc(v) && v >= std::numeric_limits<int>::min() &&
        v <= std::numeric_limits<int>::max())
      return static_cast<int>(v);
  }
  fail("an integer");
}

bool JsonValue::boolean() const {
  const Json& j = J(json_);
  if (!j.is_boolean()) fail("true or false");
  return j.get<bool>();
}

std::string JsonValue::string() const {
  const Json& j = J(json_);
  if (!j.is_string()) fail("a string");
  return j.get<std::string>();
}

// The caller has already checked that this is an array holding element i. The tests here must
// match those in number(): the last line counts on number() refusing whatever was refused here.
double JsonValue::elementNumber(std::size_t i) const {
  const Json& e = J(json_)[i];
  if (e.is_number()) {
    const double v = e.get<double>();
    if (std::isfinite(v) && std::fabs(v) <= static_cast<double>(FLT_MAX)) return v;
  }
  return element(i).number();  // throws, at the element's path
}

Vec2 JsonValue::vec2() const {
  const Json& j = J(json_);
  if (!j.is_array() || j.size() != 2) fail("[x, y]");
  return {static_cast<float>(elementNumber(0)), static_cast<float>(elementNumber(1))};
}

Vec3 JsonValue::vec3() const {
  const Json& j = J(json_);
  if (!j.is_array() || j.size() != 3) fail("[x, y, z]");
  return {static_cast<float>(elementNumber(0)), static_cast<float>(elementNumber(1)),
          static_cast<float>(elementNumber(2))};
}

std::size_t JsonValue::size() const {
  const Json& j = J(json_);
  if (!j.is_array()) fail("an array");
  return j.size();
}

JsonValue JsonValue::element(std::size_t i) const {
  return JsonValue(&J(json_)[i], file_, path() + "[" + std::to_string(i) + "]");
}

void JsonValue::expectObject(std::string_view what) const {
  if (!J(json_).is_object()) fail(what);
}

std::optional<JsonValue> JsonValue::find(std::string_view key) const {
  expectObject();
  const Json& j = J(json_);
  const auto it = j.find(key);
  if (it == j.end()) return std::nullopt;
  // The top value has an empty path, so its members get no leading dot: "clips" under the top,
  // then "clips.run" one level down.
  const std::string& at = path();
  return JsonValue(&*it, file_, at.empty() ? std::string(key) : at + "." + std::string(key));
}

JsonValue JsonValue::member(std::string_view key) const {
  if (auto v = find(key)) return *std::move(v);
  failWith("missing \"" + std::string(key) + "\"");
}

std::vector<std::string> JsonValue::keys() const {
  expectObject();
  std::vector<std::string> out;
  for (const auto& [key, value] : J(json_).items()) out.push_back(key);
  return out;
}

std::string JsonValue::described() const {
  const Json& j = J(json_);
  switch (j.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return j.get<bool>() ? "true" : "false";
    case Json::value_t::string:
      return "\"" + messageText(j.get<std::string>()) + "\"";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return j.dump();
    case Json::value_t::array:
      return "an array of " + std::to_string(j.size());
    case Json::value_t::object:
      return "an object";
    default:
      return "a value of another kind";
  }
}

std::string JsonValue::written() const {
  std::string s = J(json_).dump();
  // Text of up to 60 bytes stays whole; from 61 on, 57 bytes and three dots keep the result at 60.
  if (s.size() > 60) s = s.substr(0, 57) + "...";
  return s;
}

void JsonValue::fail(std::string_view expected) const {
  failWith("expected " + std::string(expected) + ", got " + described());
}

void JsonValue::failWith(std::string problem) const {
  throw DataFileError(*file_, path(), std::move(problem));
}

}  // namespace engine
