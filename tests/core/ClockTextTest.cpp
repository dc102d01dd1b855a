// A play time as text: whole seconds, hours unbounded, the caller's separator, and a time that
// is no time (negative, not a number) as zero.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/ClockText.h"

using engine::clockText;

namespace {

TEST(ClockText, ReadsAsHoursMinutesAndSecondsWithTheCallersSeparator) {
  struct Row {
    double seconds;
    char separator;
    const char* text;
  };
  const Row rows[] = {
      {0.0, ':', "0:00:00"},
      {331.99, ':', "0:05:31"},  // whole seconds: never rounded up
      {3661.0, '-', "1-01-01"},  // as a file name carries it
      {360000.0, ':', "100:00:00"},
      {-5.0, '-', "0-00-00"},
      {std::numeric_limits<double>::quiet_NaN(), ':', "0:00:00"},
      {std::numeric_limits<double>::infinity(), ':', "0:00:00"},
  };
  for (const Row& r : rows) EXPECT_EQ(clockText(r.seconds, r.separator), r.text) << r.seconds;
}

}  // namespace
