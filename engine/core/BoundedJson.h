#pragma once
// Reading JSON text that may be hostile: a file the user or another program wrote. Nesting and
// size are bounded, so a small file cannot make the reader, or a later writer of the same
// value, recurse past the stack or grow without end; a refusal says why, for the warning.
//
//   nlohmann::json value;
//   if (std::string why = json::parseBounded(text, value, {.maxBytes = 65536, .maxDepth = 16});
//       !why.empty())
//     log.warn(file + " is damaged (" + why + ")");

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine::json {

/// What parseBounded accepts.
struct ReadLimits {
  /// The most bytes of text.
  std::size_t maxBytes = 1 << 20;
  /// The most arrays and objects inside one another: a top-level object of plain values is 1.
  int maxDepth = 64;
  /// Allow // and /* */ comments.
  bool comments = false;
  /// Refuse an object that has the same key twice (else the last value is kept).
  bool uniqueKeys = false;
};

/// Where and why a text was refused, in the parts of a data file's one-line message.
struct Refusal {
  /// "line L, column C" for a syntax error or a number past a double, the JSON path of a
  /// repeated key ("objects[0].name"), or "" when the whole text is at fault.
  std::string path;
  /// What is wrong: "duplicate key \"name\"", "nested deeper than 16 levels", or the
  /// library's description of the syntax error without its position.
  std::string problem;
};

/// Parses `text` as one JSON value into `out`. Returns "" when it is read, else one short
/// phrase saying why not ("nested deeper than 16 levels", "2000000 bytes, more than the 65536
/// allowed", or the syntax error and where); `out` is then null.
std::string parseBounded(std::string_view text, nlohmann::json& out, const ReadLimits& limits = {});

/// The same, saying where: false with `why` filled when the text is refused.
bool parseBounded(std::string_view text, nlohmann::json& out, const ReadLimits& limits, Refusal& why);

}  // namespace engine::json
