#pragma once
// The debug log: lines for the developer, printed to standard error and kept for tests.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
 public:
  /// Writes one line of the game's own debug log (traced as "log").
  void write(std::string_view line);
  /// An engine warning for the developer (a missing asset, a damaged file); not traced.
  void warn(std::string_view line);

  /// Every line written with write(), oldest first.
  const std::vector<std::string>& lines() const { return lines_; }
  /// Every warning, oldest first.
  const std::vector<std::string>& warnings() const { return warnings_; }
  /// Stops printing to standard error (tests keep the lines all the same).
  void setQuiet(bool quiet) { quiet_ = quiet; }
  /// Called for every write() (the trace hooks in here).
  void setListener(std::function<void(std::string_view)> listener) { listener_ = std::move(listener); }

 private:
  std::vector<std::string> lines_;
  std::vector<std::string> warnings_;
  std::function<void(std::string_view)> listener_;
  bool quiet_ = false;
};

}  // namespace engine
