#pragma once
// How a recording ended, as its header says it (`# end: frames 2400 trace-hash 3f1c...`): the
// frames it ran and the hash of its trace at the end (Trace::hash). A replay or a watched run
// that reaches that frame compares its own hash, so a run the game now plays differently (a
// changed stage, other settings) says so rather than quietly showing another outcome.
// Recordings made before the line existed have none and are played without the check.

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct RecordedEnd {
  std::uint64_t frames = 0;
  std::string traceHash;

  /// The header's comment line for it, without its "# ".
  std::string note() const;
  /// The end a recording's header names; nullopt when it names none (or the file cannot be read).
  /// Only the comment lines at the top of the file are read.
  static std::optional<RecordedEnd> read(const std::string& path);
  /// What differs when a run of that recording ended after `frames` frames with trace hash
  /// `hash`: "" when it ended as recorded, else one line that starts "this run ended
  /// differently than when it was recorded".
  std::string compare(std::uint64_t frames, const std::string& hash) const;
};

}  // namespace engine
