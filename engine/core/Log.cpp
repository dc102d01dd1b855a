/*
 * Keeps each line in memory even when printing is off; write() also passes its line to the
 * listener, after storing it.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

void Log::write(std::string_view line) {
  lines_.emplace_back(line);
  if (!quiet_) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  if (listener_) listener_(line);
}

void Log::warn(std::string_view line) {
  warnings_.emplace_back(line);
  if (!quiet_) std::fprintf(stderr, "warning: %.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace engine
