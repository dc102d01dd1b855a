#pragma once
// The one reader of the engine's JSON data files: scenes and templates, animation controllers,
// sprite sheet indexes, the action map, the physics settings, the game config and the settings
// file. Text is parsed with comments allowed, within bounds on its size and nesting (so a
// hostile file cannot exhaust the stack or memory), and with every key of an object written
// once. Anything wrong throws a DataFileError naming the file and where:
//   scenes/game.json: line 3, column 20: syntax error while parsing object key - ...
//   scenes/game.json: objects[0].components[0].speed: duplicate key "speed"
//   physics/physics.json: 2000000 bytes, more than the 1048576 allowed
//
//   const JsonDocument doc = JsonDocument::load("anim/kid.json");
//   for (const std::string& name : doc.root().member("clips").keys()) ...

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/JsonValue.h"

namespace engine {

/// How much text a data file may hold.
struct JsonLimits {
  /// The most bytes of text.
  std::size_t maxBytes = 4 << 20;
  /// The most arrays and objects inside one another: a top-level object of plain values is 1.
  int maxDepth = 64;
};

class JsonDocument {
 public:
  /// Parses `text`; `file` names it in messages. Throws DataFileError for a syntax error
  /// ("line L, column C"), a repeated key (its JSON path) or text past `limits`.
  static JsonDocument parse(std::string_view text, std::string file, const JsonLimits& limits = {});
  /// Reads the file at `path` through Assets and parses it; a file that cannot be read throws
  /// "PATH: cannot read the file".
  static JsonDocument load(std::string_view path, const JsonLimits& limits = {});

  /// The top value of the file (path "").
  JsonValue root() const;
  /// The file name given to parse() or load().
  const std::string& file() const;

  JsonDocument(JsonDocument&&) noexcept;
  JsonDocument& operator=(JsonDocument&&) noexcept;
  ~JsonDocument();

  /// The parsed value; for the engine's own readers (see JsonDocumentDetail.h).
  struct Data;
  Data& data() { return *data_; }

 private:
  explicit JsonDocument(std::unique_ptr<Data> data);
  std::unique_ptr<Data> data_;
};

}  // namespace engine
