/*
 * Filters warnings by key, so a repeated key is dropped even when its message differs.
 */
#include "engine/input/InputWarnings.h"

#include <cstdio>
#include <set>
#include <string>

#include "engine/core/Engine.h"

namespace engine::input_detail {

void warnOnce(std::string_view key, std::string_view message) {
  // Shared by all engines in the process; std::less<> lets contains() search with a string_view
  // without building a string.
  static std::set<std::string, std::less<>> seen;
  if (seen.contains(key)) return;
  seen.emplace(key);
  if (Engine::exists())
    Engine::current().log().warn(message);
  else
    std::fprintf(stderr, "warning: %.*s\n", static_cast<int>(message.size()), message.data());
}

}  // namespace engine::input_detail
