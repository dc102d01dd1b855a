/*
 * Checks list indexes and sizes against the fixed mode table.
 */
#include "engine/app/ScreenMode.h"

#include <algorithm>

namespace engine {

std::optional<ScreenMode> screenModeAt(int index) {
  // Tested while signed: -1 cast to size_t would index far past the table.
  if (index < 0 || index >= static_cast<int>(kScreenModes.size())) return std::nullopt;
  return kScreenModes[static_cast<std::size_t>(index)];
}

bool isScreenMode(ScreenMode mode) {
  return std::find(kScreenModes.begin(), kScreenModes.end(), mode) != kScreenModes.end();
}

}  // namespace engine
