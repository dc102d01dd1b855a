#pragma once
// Helpers shared by the audio and video tests: tiny WAV files made in code, assets served from
// memory (falling back to the real files), and a trace kept as lines.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"

namespace snare_test {

/// A mono 16-bit PCM WAV file of a sine tone (amplitude in sample units).
inline std::string makeWav(double seconds, double hz, double amplitude, int rate = 44100) {
  const auto frames = static_cast<std::uint32_t>(seconds * rate);
  std::string out;
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  auto u16 = [&](std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
  };
  out += "RIFF";
  u32(36 + frames * 2);
  out += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  out += "data";
  u32(frames * 2);
  for (std::uint32_t i = 0; i < frames; ++i)
    u16(static_cast<std::uint16_t>(
        static_cast<std::int16_t>(std::lround(amplitude * std::sin(2 * M_PI * hz * i / rate)))));
  return out;
}

inline std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

/// Serves some asset paths from memory for as long as it lives; other paths read the real files.
class MemoryAssets {
 public:
  MemoryAssets() {
    engine::Assets::setReader([this](const std::string& full) -> std::optional<std::string> {
      const std::string prefix = engine::Assets::root() + "/";
      if (full.rfind(prefix, 0) == 0)
        if (auto it = files_.find(full.substr(prefix.size())); it != files_.end()) return it->second;
      return readFile(full);
    });
  }
  ~MemoryAssets() { engine::Assets::setReader(&readFile); }
  MemoryAssets(const MemoryAssets&) = delete;
  MemoryAssets& operator=(const MemoryAssets&) = delete;

  void add(const std::string& path, std::string bytes) { files_[path] = std::move(bytes); }

 private:
  std::map<std::string, std::string> files_;
};

/// Keeps every trace line of an engine whose "ev" is one of `events` (all when empty).
class TraceLines {
 public:
  TraceLines(engine::Engine& engine, std::vector<std::string> events) : events_(std::move(events)) {
    engine.trace().capture([this](const std::string& line) {
      if (events_.empty()) {
        lines_.push_back(line);
        return;
      }
      for (const auto& ev : events_)
        if (line.find("\"ev\":\"" + ev + "\"") != std::string::npos) lines_.push_back(line);
    });
  }
  /// The lines without their frame and time stamps, so two runs compare by content.
  std::vector<std::string> bodies() const {
    std::vector<std::string> out;
    for (const auto& l : lines_) {
      const auto at = l.find("\"ev\"");
      out.push_back(at == std::string::npos ? l : l.substr(at));
    }
    return out;
  }
  const std::vector<std::string>& lines() const { return lines_; }
  void clear() { lines_.clear(); }

 private:
  std::vector<std::string> events_;
  std::vector<std::string> lines_;
};

/// Sets an environment variable for as long as it lives.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

/// Amplitude of one frequency in each window of `window` frames of the left channel of 16-bit
/// stereo samples at `rate` (Goertzel): shows when a tone sounds and how loud.
inline std::vector<double> toneOverTime(const std::vector<std::int16_t>& stereo, double hz, int rate,
                                        int window) {
  std::vector<double> out;
  const double k = 2 * std::cos(2 * M_PI * hz / rate);
  for (std::size_t start = 0; (start + window) * 2 <= stereo.size(); start += window) {
    double s1 = 0, s2 = 0;
    for (int i = 0; i < window; ++i) {
      const double s = stereo[(start + i) * 2] + k * s1 - s2;
      s2 = s1;
      s1 = s;
    }
    out.push_back(std::sqrt(s1 * s1 + s2 * s2 - k * s1 * s2) * 2 / window);
  }
  return out;
}

}  // namespace snare_test
