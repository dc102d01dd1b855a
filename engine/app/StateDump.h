#pragma once
// The state dump a run writes at its end (--state): one JSON object on one line with every
// program-wide state entry by its registered name, in registration order, then "scene" (the
// index of the loaded scene) and "kid" (the world position of the active object tagged
// "Player", or null). Vectors are {"x":…,"y":…,"z":…}; numbers are in their shortest
// round-trip form, so equal values print equally.

#include <string>

namespace engine {

class Engine;

class StateDump {
 public:
  /// The dump of `engine` and the program-wide state, without a line end.
  static std::string text(Engine& engine);
  /// Writes the dump and a line end to `path` (whole or not at all), or to standard output
  /// for "-". Returns false and says why in `error` ("cannot write 'PATH': ...") when it cannot.
  static bool write(Engine& engine, const std::string& path, std::string& error);
};

}  // namespace engine
