#pragma once
// The state dump a run writes at its end (--state): one JSON object on one line with every
// program-wide state entry by its registered name, in registration order, then "scene" (the
// index of the loaded scene), then the fields the program adds (StateField: the game's "kid").
// Vectors are {"x":…,"y":…,"z":…}; numbers are in their shortest round-trip form, so equal
// values print equally.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Engine;

/// A field the program adds at the end of the dump, after "scene".
struct StateField {
  /// The field's name ("kid").
  std::string name;
  /// Appends the field's JSON value to `out` (engine/core/JsonText.h writes numbers and vectors).
  std::function<void(Engine& engine, std::string& out)> write;
};

class StateDump {
 public:
  /// The dump of `engine` and the program-wide state, then the `extra` fields in their order,
  /// without a line end.
  static std::string text(Engine& engine, const std::vector<StateField>& extra = {});
  /// Writes the dump and a line end to `path` (whole or not at all), or to standard output
  /// for "-". Returns false and says why in `error` ("cannot write 'PATH': ...") when it cannot.
  static bool write(Engine& engine, const std::string& path, std::string& error,
                    const std::vector<StateField>& extra = {});
};

}  // namespace engine
