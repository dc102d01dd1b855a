#include "engine/app/SettingsStore.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>

#include "engine/core/DataFileError.h"
#include "engine/core/JsonDocumentDetail.h"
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

// What a path that is not a regular file is, for the message that refuses it.
std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder";
  if (S_ISCHR(mode)) return "is not a regular file (a character device)";
  if (S_ISBLK(mode)) return "is not a regular file (a block device)";
  if (S_ISFIFO(mode)) return "is not a regular file (a FIFO)";
  if (S_ISSOCK(mode)) return "is not a regular file (a socket)";
  return "is not a regular file";
}

// The file a path names with its symbolic links followed, so that a linked settings file is
// read, replaced and set aside where it really is and the link stays. The last link may point
// at nothing yet: that is where a new file goes. Empty, with `err`, on a loop or a bad link.
std::string followLinks(const std::string& path, int& err) {
  fs::path p(path);
  for (int hops = 0; hops < 40; ++hops) {  // the kernel's own bound on a chain of links
    struct stat st;
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p.string();
    std::error_code ec;
    const fs::path target = fs::read_symlink(p, ec);
    if (ec) {
      err = ec.value();
      return {};
    }
    p = target.is_absolute() ? target : p.parent_path() / target;
  }
  err = ELOOP;
  return {};
}

constexpr std::string_view kTemporaryTag = ".tmp-";
constexpr std::size_t kTemporaryRandomChars = 6;

bool isAsciiAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// "<file name>.tmp-" and six letters or digits: the names write() gives its temporaries (and
// that mkstemp gave them in earlier versions).
bool isOurTemporary(std::string_view name, std::string_view fileName) {
  if (name.size() != fileName.size() + kTemporaryTag.size() + kTemporaryRandomChars) return false;
  if (!name.starts_with(fileName) || name.substr(fileName.size(), kTemporaryTag.size()) != kTemporaryTag)
    return false;
  const std::string_view tail = name.substr(name.size() - kTemporaryRandomChars);
  return std::all_of(tail.begin(), tail.end(), isAsciiAlnum);
}

std::string temporaryName(const std::string& file) {
  static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937_64 random{std::random_device{}() ^
                                      static_cast<std::uint64_t>(std::time(nullptr)) ^
                                      (static_cast<std::uint64_t>(::getpid()) << 32)};
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kChars - 2);
  std::string name = file + std::string(kTemporaryTag);
  for (std::size_t i = 0; i < kTemporaryRandomChars; ++i) name += kChars[pick(random)];
  return name;
}

// A run killed while saving leaves its temporary behind. Those of our naming next to the file
// go when they are regular files, older than the given age and not locked: write() holds a lock
// on its temporary until the rename, so a live writer's (even one stopped for a while) stays.
void removeStaleTemporaries(const std::string& file, int minAgeSeconds) {
  const fs::path target(file);
  const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const std::string fileName = target.filename().string();
  const std::time_t now = std::time(nullptr);
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!isOurTemporary(it->path().filename().string(), fileName)) continue;
    const std::string p = it->path().string();
    struct stat named;
    if (::lstat(p.c_str(), &named) != 0 || !S_ISREG(named.st_mode) || now - named.st_mtime < minAgeSeconds)
      continue;
    const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat opened;
    const bool same =
        ::fstat(fd, &opened) == 0 && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
    if (same && ::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(p.c_str());
    ::close(fd);
  }
}

// Reads the open file to its end, but no more than `limit` + 1 bytes (enough to tell that it is
// too long). Returns 0 or the error number.
int readAtMost(int fd, std::size_t limit, std::string& out) {
  char buf[65536];
  while (out.size() <= limit) {
    const ssize_t n = ::read(fd, buf, std::min(sizeof buf, limit + 1 - out.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  return 0;
}

// The file's text: each top-level entry on its own line, its value written compactly. Nothing
// is indented past the first level, so deep values cost no more than they did in the file.
std::string fileText(const nlohmann::json& values) {
  std::string text = "{";
  for (auto it = values.begin(); it != values.end(); ++it) {
    text += it == values.begin() ? "\n  " : ",\n  ";
    text += nlohmann::json(it.key()).dump();
    text += ": ";
    text += it.value().dump();
  }
  text += values.empty() ? "}\n" : "\n}\n";
  return text;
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
  file_.clear();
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

std::string SettingsStore::checkPath(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    // Missing is fine (a new file goes there); other troubles are the first read's warning.
    if (errno == ELOOP) return "'" + path + "' is a loop of symbolic links";
    return {};
  }
  return S_ISREG(st.st_mode) ? std::string() : "'" + path + "' " + kindOf(st.st_mode);
}

void SettingsStore::load() {
  if (loaded_) return;
  loaded_ = true;
  const std::string& given = path();
  if (given.empty()) return;
  auto unreadable = [&](int err) {
    writable_ = false;  // keep whatever is there rather than replace what could not be read
    log_.warn("settings file " + given + " cannot be read (" + std::strerror(err) +
              "): using defaults and leaving the file as it is");
  };
  auto notRegular = [&](mode_t mode) {
    writable_ = false;
    log_.warn("settings file " + given + " " + kindOf(mode) +
              ": using defaults, not saving and leaving it as it is");
  };
  int err = 0;
  file_ = followLinks(given, err);
  if (file_.empty()) return unreadable(err);
  removeStaleTemporaries(file_, kStaleTemporarySeconds);

  // Only a regular file is opened: a device may act on an open, a FIFO would wait for a writer.
  struct stat st;
  if (::stat(file_.c_str(), &st) != 0) {
    if (errno == ENOENT) return;  // first run: defaults, nothing to warn about
    return unreadable(errno);
  }
  if (!S_ISREG(st.st_mode)) return notRegular(st.st_mode);
  const int fd = ::open(file_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return unreadable(errno);
  std::string text;
  // Checked again on the open file, in case the path changed since the look above.
  err = ::fstat(fd, &st) != 0 ? errno : 0;
  if (err == 0 && !S_ISREG(st.st_mode)) {
    ::close(fd);
    return notRegular(st.st_mode);
  }
  if (err == 0) err = readAtMost(fd, kMaxFileBytes, text);
  ::close(fd);
  if (err != 0) return unreadable(err);

  std::string why;
  nlohmann::json parsed;
  if (text.size() > kMaxFileBytes) {
    why = "more than " + std::to_string(kMaxFileBytes) + " bytes";
  } else {
    try {
      // Writing null for NaN lengthens the text by a third at most ("NaN," becomes "null,").
      JsonDocument doc =
          JsonDocument::parse(nullNonFinite(text), given,
                              {.maxBytes = kMaxFileBytes + kMaxFileBytes / 3 + 1, .maxDepth = kMaxDepth});
      doc.root().expectObject("an object of settings");
      parsed = std::move(doc.data().json);
    } catch (const DataFileError& e) {
      why = e.where();  // the warning names the file itself
    }
  }
  if (!why.empty()) {
    const std::string aside = setAside();
    if (aside.empty()) {
      writable_ = false;
      log_.warn("settings file " + given + " is damaged (" + why +
                ") and cannot be moved aside: using defaults, not saving");
    } else {
      log_.warn("settings file " + given + " is damaged (" + why + "): kept as " + aside +
                ", using defaults");
    }
    return;
  }
  data_->values = std::move(parsed);
}

std::string SettingsStore::setAside() {
  // Never overwrite an older damaged copy: it may be the one worth looking at.
  std::error_code ec;
  std::string aside = file_ + ".damaged";
  for (int i = 1; fs::exists(fs::symlink_status(aside, ec)) && i < 100; ++i)
    aside = file_ + ".damaged." + std::to_string(i);
  if (fs::exists(fs::symlink_status(aside, ec))) return {};
  fs::rename(file_, aside, ec);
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

std::optional<std::string> SettingsStore::getText(std::string_view key) {
  load();
  const auto it = data_->values.find(key);
  if (it == data_->values.end() || !it->is_string()) return std::nullopt;
  const auto& text = it->get_ref<const std::string&>();
  if (text.size() > kMaxTextBytes) return std::nullopt;
  return text;
}

bool SettingsStore::setText(std::string_view key, std::string_view text) {
  if (text.size() > kMaxTextBytes) return false;
  load();
  if (const auto current = getText(key); current && *current == text) return true;
  data_->values[std::string(key)] = std::string(text);
  return write();
}

bool SettingsStore::remove(std::string_view key) {
  load();
  const auto it = data_->values.find(key);
  if (it == data_->values.end()) return true;
  data_->values.erase(it);
  return write();
}

bool SettingsStore::write() {
  const std::string& given = path();
  if (given.empty() || !writable_) return false;
  auto fail = [&](const std::string& why, const std::string& tmp) {
    if (!tmp.empty()) ::unlink(tmp.c_str());
    if (!data_->writeWarned)
      log_.warn("settings cannot be saved to " + given + " (" + why + "): they hold for this run only");
    data_->writeWarned = true;
    return false;
  };
  auto failErrno = [&](const std::string& what, const std::string& tmp) {
    const int err = errno;
    return fail(what + ": " + std::strerror(err), tmp);
  };

  // A file the next start would refuse is not written: the old one stays as it was.
  const std::string text = fileText(data_->values);
  if (text.size() > kMaxFileBytes)
    return fail("they would take " + std::to_string(text.size()) + " bytes, more than the " +
                    std::to_string(kMaxFileBytes) + " a settings file may hold",
                {});
  // The old file's permissions carry over; a new file gets the usual ones under the umask.
  struct stat old;
  const bool replacing = ::stat(file_.c_str(), &old) == 0;
  if (replacing && !S_ISREG(old.st_mode)) return fail("it " + kindOf(old.st_mode), {});

  // The temporary file sits in the same folder, so the rename replaces the old file in one step.
  const fs::path target(file_);
  const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::string tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    tmp = temporaryName(file_);
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return failErrno("create a temporary file", {});
  // Held until the rename, so another run's start does not take this for a killed run's leftover.
  ::flock(fd, LOCK_EX | LOCK_NB);
  // A file system without permission bits refuses this; the settings still save.
  if (replacing) (void)::fchmod(fd, old.st_mode & 0777);

  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      const int err = errno;
      ::close(fd);
      errno = err;
      return failErrno("write", tmp);
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    errno = err;
    return failErrno("flush", tmp);
  }
  if (::close(fd) != 0) return failErrno("close", tmp);
  if (::rename(tmp.c_str(), file_.c_str()) != 0) return failErrno("rename", tmp);
  // Make the rename itself durable; a folder that cannot be synced still has the new file.
  if (const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  data_->writeWarned = false;
  return true;
}

}  // namespace engine
