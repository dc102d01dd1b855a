/*
 * Writes and reads the header line that says how a recording ended, and words the difference when
 * a replay ends otherwise. note() and read() share the same prefix and separator, so a change to
 * either constant makes recordings already written unreadable to read(). compare() works on values
 * alone and touches no file.
 */
#include "engine/app/RecordedEnd.h"

#include <charconv>
#include <fstream>
#include <string_view>

namespace engine {

namespace {

constexpr std::string_view kPrefix = "end: frames ";
constexpr std::string_view kHashWord = " trace-hash ";
// The header is a few comment lines; a run's input follows them.
constexpr int kHeaderLinesRead = 16;

bool isHashText(std::string_view s) {
  return s.size() == 64 && s.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

}  // namespace

std::string RecordedEnd::note() const {
  return std::string(kPrefix) + std::to_string(frames) + std::string(kHashWord) + traceHash;
}

std::optional<RecordedEnd> RecordedEnd::read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  // A file that cannot be opened fails the first getline, so it gives the same nullopt as a header
  // without the line.
  for (int i = 0; i < kHeaderLinesRead && std::getline(in, line); ++i) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.starts_with("# ")) break;
    std::string_view text = std::string_view(line).substr(2);
    if (!text.starts_with(kPrefix)) continue;
    text.remove_prefix(kPrefix.size());
    const auto gap = text.find(kHashWord);
    // Once the prefix matches, a damaged line ends the search; later lines are not tried.
    if (gap == std::string_view::npos) return std::nullopt;
    RecordedEnd end;
    const auto res = std::from_chars(text.data(), text.data() + gap, end.frames);
    const std::string_view hash = text.substr(gap + kHashWord.size());
    // A line this game did not write is no end to compare with.
    if (res.ec != std::errc() || res.ptr != text.data() + gap || !isHashText(hash)) return std::nullopt;
    end.traceHash = std::string(hash);
    return end;
  }
  return std::nullopt;
}

std::string RecordedEnd::compare(std::uint64_t ranFrames, const std::string& hash) const {
  const std::string lead = "this run ended differently than when it was recorded: ";
  if (ranFrames != frames)
    return lead + "it ended after " + std::to_string(ranFrames) + " frames, the recording after " +
           std::to_string(frames) + " (the game, or the settings it was played with, have changed since)";
  // Hashes are compared only when the frame counts agree. The message shows their first 12
  // characters, but the comparison uses them whole.
  if (hash != traceHash)
    return lead + "at frame " + std::to_string(frames) + " its trace hash is " + hash.substr(0, 12) +
           "..., the recording's " + traceHash.substr(0, 12) +
           "... (the game, or the settings it was played with, have changed since)";
  return {};
}

}  // namespace engine
