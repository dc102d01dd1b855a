// Fuzzes the settings file reader: any bytes either load, untouched, or are set aside with one
// warning; a file that loads is written again when a value changes, and that file loads back to
// the same entries and writes again to the same text.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/app/SettingsStore.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;
using engine::SettingsStore;

namespace {

constexpr const char* kMark = "fuzz.mark";  // the value changed to make the store write

[[noreturn]] void fault(const std::string& what) {
  std::fprintf(stderr, "settings fuzz: %s\n", what.c_str());
  std::abort();
}

// Memory-backed where there is such a folder: every write is flushed to disk.
const fs::path& folder() {
  static const fs::path dir = [] {
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path d = base / ("snare-settings-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct RemoveFolderAtExit {
  ~RemoveFolderAtExit() {
    std::error_code ec;
    fs::remove_all(folder(), ec);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static RemoveFolderAtExit cleanup;
  const fs::path& dir = folder();
  for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
  const std::string file = (dir / "settings.json").string();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::ofstream(file, std::ios::binary) << bytes;

  engine::Log log;
  log.setQuiet(true);
  SettingsStore first(log);
  first.setPath(file);
  (void)first.has("musicVolume");
  if (!log.warnings().empty()) {
    if (log.warnings().size() != 1 || log.warnings()[0].find(" is damaged (") == std::string::npos)
      fault("a refused file gives one warning that it is damaged: " + log.warnings()[0]);
    if (fs::exists(file) || readAll(file + ".damaged") != bytes)
      fault("a damaged file is set aside as it was");
    if (!first.set("musicVolume", 0.5f)) fault("a fresh file replaces a damaged one");
    SettingsStore fresh(log);
    fresh.setPath(file);
    if (fresh.get("musicVolume") != 0.5f || log.warnings().size() != 1) fault("the fresh file loads back");
    return 0;
  }
  if (readAll(file) != bytes) fault("reading a file changed it");

  const float mark = first.has(kMark) && first.get(kMark) == 1.0f ? 2.0f : 1.0f;
  if (!first.set(kMark, mark)) {
    // Only a rewrite past the size bound is refused, and then the file stays as it was.
    if (log.warnings().size() != 1 ||
        log.warnings()[0].find("a settings file may hold") == std::string::npos || readAll(file) != bytes)
      fault("a loaded file could not be written again: " + (log.warnings().empty() ? "" : log.warnings()[0]));
    return 0;
  }
  const std::string rewritten = readAll(file);
  nlohmann::json written;
  const std::string why = engine::json::parseBounded(
      rewritten, written, {.maxBytes = SettingsStore::kMaxFileBytes, .maxDepth = SettingsStore::kMaxDepth});
  if (!why.empty() || !written.is_object()) fault("the rewrite is not a JSON object in the bounds: " + why);

  SettingsStore second(log);
  second.setPath(file);
  for (auto it = written.begin(); it != written.end(); ++it) {
    const std::string& key = it.key();
    if (first.has(key) != second.has(key) || first.get(key, -7.0f) != second.get(key, -7.0f))
      fault("the rewrite changed the value of '" + key + "'");
  }
  if (second.get(kMark) != mark) fault("the changed value was not written");
  // Where the library reads the input as it is (no NaN or 1e999 in it), every entry is kept.
  nlohmann::json original;
  if (engine::json::parseBounded(bytes, original, {.maxBytes = bytes.size(), .comments = true}).empty())
    for (auto it = original.begin(); it != original.end(); ++it)
      if (it.key() != kMark && (!written.contains(it.key()) || written[it.key()] != it.value()))
        fault("the rewrite lost or changed the entry '" + it.key() + "'");

  if (!second.set(kMark, mark + 1.0f) || !second.set(kMark, mark))
    fault("the rewrite cannot be written again");
  if (readAll(file) != rewritten) fault("writing the loaded rewrite gave another text");
  if (!log.warnings().empty()) fault("a good file warned: " + log.warnings()[0]);
  return 0;
}
