#pragma once
// Loads animation controllers by name from assets/anim/<name>.json, once each. A file that is
// missing or malformed is reported once (an engine warning naming it) and then reads as absent;
// the animators that name it do nothing and the game goes on.

#include <memory>
#include <string_view>

#include "engine/anim/AnimController.h"

namespace engine {

class AnimControllerLibrary {
 public:
  /// The controller called `name` ("kid"), or nullptr when its file is missing or malformed.
  static std::shared_ptr<const AnimController> load(std::string_view name);
  /// Reads and parses the controller called `name` without touching the library, on any
  /// thread; nullptr for anything load() would warn about, which load() then does.
  static std::shared_ptr<const AnimController> parseAhead(std::string_view name);
  /// Takes a controller parseAhead gave, unless one called `name` is loaded already (main thread).
  static void adopt(std::string_view name, std::shared_ptr<const AnimController> controller);
  /// An engine warning, given the first time `key` comes up (until clear()).
  static void warnOnce(std::string_view key, std::string_view message);
  /// Forgets every loaded controller and given warning (tests; a changed assets folder).
  static void clear();
};

}  // namespace engine
