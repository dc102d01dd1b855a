#include "engine/app/SettingsStore.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

struct SettingsStore::Data {
  nlohmann::json values = nlohmann::json::object();
  bool writeWarned = false;
};

namespace {

bool isWordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '+' || c == '-' || c == '.';
}

// JSON has no infinities or NaN, but other writers put them in as 1e999, NaN or Infinity. Those
// become null here, so they read as absent instead of making the whole file unreadable.
std::string nullNonFinite(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    const char c = text[i];
    if (c == '"') {  // a string, escapes included
      const std::size_t start = i++;
      while (i < n && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
      i = std::min(i + 1, n);
      out.append(text, start, i - start);
    } else if (c == '/' && i + 1 < n && (text[i + 1] == '/' || text[i + 1] == '*')) {  // a comment
      const bool line = text[i + 1] == '/';
      const std::size_t end = line ? text.find('\n', i) : text.find("*/", i + 2);
      const std::size_t stop = end == std::string::npos ? n : end + (line ? 0 : 2);
      out.append(text, i, stop - i);
      i = stop;
    } else if (isWordChar(c)) {  // a number or a bare word
      const std::size_t start = i;
      while (i < n && isWordChar(text[i])) ++i;
      const std::string word = text.substr(start, i - start);
      const bool nonFiniteWord = word == "NaN" || word == "-NaN" || word == "Infinity" || word == "-Infinity";
      bool overflow = false;
      if (!nonFiniteWord && (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-')) {
        const double v = std::strtod(word.c_str(), nullptr);
        overflow = std::isinf(v);
      }
      out += nonFiniteWord || overflow ? std::string("null") : word;
    } else {
      out.push_back(c);
      ++i;
    }
  }
  return out;
}

std::optional<float> finiteFloat(const nlohmann::json& values, std::string_view key) {
  const auto it = values.find(key);
  if (it == values.end() || !it->is_number()) return std::nullopt;
  const double d = it->get<double>();
  if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return std::nullopt;
  return static_cast<float>(d);
}

// The float as its shortest decimal form, so the file says 0.2 rather than 0.20000000298.
double asStoredNumber(float v) {
  std::string text;
  json::appendNumber(text, v);
  return std::strtod(text.c_str(), nullptr);
}

}  // namespace

SettingsStore::SettingsStore(Log& log) : log_(log), data_(std::make_unique<Data>()) {}
SettingsStore::~SettingsStore() = default;

std::string SettingsStore::defaultPath() {
  char* base = SDL_GetPrefPath("Snare", "Snare");
  if (!base) return {};
  std::string p = std::string(base) + "settings.json";
  SDL_free(base);
  return p;
}

void SettingsStore::setPath(std::string path) {
  path_ = std::move(path);
  pathChosen_ = true;
  loaded_ = false;
  writable_ = true;
  data_->values = nlohmann::json::object();
}

const std::string& SettingsStore::path() {
  if (!pathChosen_) {
    pathChosen_ = true;
    path_ = defaultPath();
    if (path_.empty())
      log_.warn(std::string("no per-user folder for the settings (") + SDL_GetError() +
                "): they last for this run only");
  }
  return path_;
}

void SettingsStore::load() {
  if (loaded_) return;
  loaded_ = true;
  const std::string& file = path();
  if (file.empty()) return;
  std::error_code ec;
  if (!fs::exists(file, ec)) return;  // first run: defaults, nothing to warn about

  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  if (!in || in.bad()) {
    writable_ = false;  // keep whatever is there rather than replace what could not be read
    log_.warn("settings file " + file + " cannot be read (" + std::strerror(errno) +
              "): using defaults and leaving the file as it is");
    return;
  }
  nlohmann::json parsed = nlohmann::json::parse(nullNonFinite(text.str()), nullptr, false, true);
  if (parsed.is_discarded() || !parsed.is_object()) {
    const std::string aside = setAside();
    if (aside.empty()) {
      writable_ = false;
      log_.warn("settings file " + file +
                " is damaged and cannot be moved aside: using defaults, not saving");
    } else {
      log_.warn("settings file " + file + " is damaged: kept as " + aside + ", using defaults");
    }
    return;
  }
  data_->values = std::move(parsed);
}

std::string SettingsStore::setAside() {
  // Never overwrite an older damaged copy: it may be the one worth looking at.
  std::error_code ec;
  std::string aside = path_ + ".damaged";
  for (int i = 1; fs::exists(aside, ec) && i < 100; ++i) aside = path_ + ".damaged." + std::to_string(i);
  if (fs::exists(aside, ec)) return {};
  fs::rename(path_, aside, ec);
  return ec ? std::string() : aside;
}

bool SettingsStore::has(std::string_view key) {
  load();
  return finiteFloat(data_->values, key).has_value();
}

float SettingsStore::get(std::string_view key, float fallback) {
  load();
  return finiteFloat(data_->values, key).value_or(fallback);
}

bool SettingsStore::set(std::string_view key, float value) {
  if (!std::isfinite(value)) return false;
  load();
  if (const auto current = finiteFloat(data_->values, key); current && *current == value) return true;
  data_->values[std::string(key)] = asStoredNumber(value);
  return write();
}

bool SettingsStore::write() {
  const std::string& file = path();
  if (file.empty() || !writable_) return false;
  auto fail = [&](const std::string& what, const std::string& tmp) {
    const int err = errno;
    if (!tmp.empty()) ::unlink(tmp.c_str());
    if (!data_->writeWarned)
      log_.warn("settings cannot be saved to " + file + " (" + what + ": " + std::strerror(err) +
                "): they hold for this run only");
    data_->writeWarned = true;
    return false;
  };

  // The temporary file sits in the same folder, so the rename replaces the old file in one step.
  const fs::path target(file);
  const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::string tmp = (dir / (target.filename().string() + ".tmp-XXXXXX")).string();
  const int fd = ::mkstemp(tmp.data());
  if (fd < 0) return fail("create a temporary file", {});

  const std::string text = data_->values.dump(2) + "\n";
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      return fail("write", tmp);
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) {
    ::close(fd);
    return fail("flush", tmp);
  }
  if (::close(fd) != 0) return fail("close", tmp);
  if (::rename(tmp.c_str(), file.c_str()) != 0) return fail("rename", tmp);
  // Make the rename itself durable; a folder that cannot be synced still has the new file.
  if (const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY); dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  data_->writeWarned = false;
  return true;
}

}  // namespace engine
