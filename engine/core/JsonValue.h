#pragma once
// One value of a parsed data file (see JsonDocument), with the file's name and the value's JSON
// path, so every reader below throws a DataFileError in the one form:
//   anim/kid.json: clips.run.fps: expected a number above 0, got -2
// Paths use one notation everywhere: keys joined by '.', array elements as [i]
// ("objects[3].components[0].runSpeed"); the top of the file has the empty path.
//
//   const JsonValue clip = root.member("clips").member("run");
//   const double fps = clip.member("fps").number();
//   if (fps <= 0) clip.member("fps").fail("a number above 0");
//
// A JsonValue is a view: valid while the JsonDocument it came from lives.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class JsonValue {
 public:
  /// Made by JsonDocument and the engine's readers: `json` is a nlohmann::json inside a parsed
  /// document, `file` its file name (kept alive by the caller).
  JsonValue(const void* json, const std::string* file, std::string path)
      : json_(json), file_(file), ownPath_(std::move(path)) {}
  /// The same, with a path its maker keeps alive for as long as the value is used: a reader
  /// that reads one value and goes saves copying the path, which only an error needs.
  static JsonValue withPathOf(const void* json, const std::string* file, const std::string& path) {
    JsonValue v(json, file, std::string());
    v.path_ = &path;
    return v;
  }

  /// The file the value is in, as it was named.
  const std::string& file() const { return *file_; }
  /// JSON path of this value; "" for the top of the file.
  const std::string& path() const { return path_ ? *path_ : ownPath_; }

  bool isNull() const;
  bool isBool() const;
  bool isNumber() const;
  bool isString() const;
  bool isArray() const;
  bool isObject() const;

  /// Any number in the range of float, as a double; throws "expected a number".
  double number() const;
  /// A whole number in the range of int (3.0 is one); throws "expected an integer".
  int integer() const;
  /// true or false; throws "expected true or false".
  bool boolean() const;
  /// A string; throws "expected a string".
  std::string string() const;
  /// [x, y]; throws "expected [x, y]".
  Vec2 vec2() const;
  /// [x, y, z]; throws "expected [x, y, z]".
  Vec3 vec3() const;

  /// Number of elements of an array; throws "expected an array".
  std::size_t size() const;
  /// Element `i` of an array (i < size()); its path gets "[i]".
  JsonValue element(std::size_t i) const;

  /// Throws "expected <what>" unless the value is an object.
  void expectObject(std::string_view what = "an object") const;
  /// The member under `key` of an object, if it has one; throws "expected an object".
  std::optional<JsonValue> find(std::string_view key) const;
  /// The member under `key` of an object; throws "missing "key"" (at this value's path).
  JsonValue member(std::string_view key) const;
  /// True when an object has `key`; throws "expected an object".
  bool has(std::string_view key) const { return find(key).has_value(); }
  /// The keys of an object, in key order; throws "expected an object".
  std::vector<std::string> keys() const;

  /// How the value reads after "got": strings quoted and cut short, numbers as written,
  /// "an array of 2", "an object".
  std::string described() const;
  /// The value as the file writes it, compact and cut short ("[1e+20, 2]").
  std::string written() const;

  /// Throws "expected <expected>, got <this value>".
  [[noreturn]] void fail(std::string_view expected) const;
  /// Throws `problem` as it stands, at this value's path.
  [[noreturn]] void failWith(std::string problem) const;

  /// The library's value this views, for the engine's readers (jsonOf in JsonDocumentDetail.h).
  const void* raw() const { return json_; }

 private:
  // Element i as a number, read directly: a path for it is made only to report a problem.
  double elementNumber(std::size_t i) const;

  const void* json_;
  const std::string* file_;
  const std::string* path_ = nullptr;  // the maker's path (withPathOf), else ownPath_ holds it
  std::string ownPath_;
};

}  // namespace engine
