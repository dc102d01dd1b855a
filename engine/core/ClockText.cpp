/*
 * Turns a count of seconds into hours, minutes and seconds text.
 */
#include "engine/core/ClockText.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace engine {

std::string clockText(double seconds, char separator) {
  // Rounds down, so 331.9 becomes 331 and reads 0:05:31; NaN and infinity are caught before the
  // cast, which is undefined for them.
  const auto whole =
      static_cast<std::int64_t>(std::isfinite(seconds) && seconds > 0 ? std::floor(seconds) : 0);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%lld%c%02lld%c%02lld", static_cast<long long>(whole / 3600), separator,
                static_cast<long long>(whole / 60 % 60), separator, static_cast<long long>(whole % 60));
  return buf;
}

}  // namespace engine
