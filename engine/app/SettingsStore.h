#pragma once
// Persistent settings: floats under string keys (and a few short texts), kept in a small JSON
// file in the per-user folder (or the file the command line names). Every change is written at once and
// atomically (a temporary file in the same folder, flushed to disk, then renamed over the old one), so a
// crash never leaves half a file; the new file keeps the old one's permissions. The file is read
// through JsonDocument; a damaged one (not a JSON object, a syntax error, a key written twice,
// more than kMaxFileBytes, or nested deeper than kMaxDepth) is kept aside under another name and
// the defaults are used, with one warning saying why and where. Entries that are not finite
// numbers read as absent but stay in the file untouched.
//
// Only a regular file, or none yet, is read, replaced or set aside: a folder, a device or a FIFO
// is left alone (checkPath tells the command line why, which then refuses to start; the
// per-user file gets a warning and the settings last for the run). A symbolic link is followed:
// the file it points to is read, replaced and set aside, and the link stays.
// Temporaries a killed run left next to the file are removed at the first read (see
// kStaleTemporarySeconds).
//
//   auto& settings = engine.addSystem(std::make_unique<SettingsStore>(engine.log()));
//   if (!settings.has("musicVolume")) settings.set("musicVolume", 0.5f);

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/System.h"

namespace engine {

class Log;

class SettingsStore : public System {
 public:
  SystemOrder order() const override { return SystemOrder::Settings; }
  /// The largest settings file read (or written: a file the next start would refuse is not).
  static constexpr std::size_t kMaxFileBytes = 1 << 20;
  /// The deepest nesting of arrays and objects read; the top-level object is 1.
  static constexpr int kMaxDepth = 32;
  /// A temporary of this store's naming ("settings.json.tmp-" and six letters or digits) is a
  /// killed run's leftover once it is this old and no live writer holds its lock.
  static constexpr int kStaleTemporarySeconds = 10;

  /// Warnings (a damaged or unwritable file) go to `log`.
  explicit SettingsStore(Log& log);
  ~SettingsStore() override;
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  /// The per-user settings file: SDL's preference folder for the game + "settings.json"; empty
  /// when the platform has no such folder (the settings then last for the run only).
  static std::string defaultPath();
  /// Uses this file instead of the default (the command line's --settings); an empty path keeps
  /// the settings in memory for this run. Call before the first has/get/set; a later call reads
  /// the new file afresh.
  void setPath(std::string path);
  /// The file in use (the default until setPath).
  const std::string& path();
  /// Why `path` cannot hold the settings, as one phrase naming it ("'x' is a folder", "'x' is
  /// not a regular file (a FIFO)"); "" for a regular file or nothing yet. Looks without
  /// opening anything.
  static std::string checkPath(const std::string& path);

  /// True when `key` holds a finite number.
  bool has(std::string_view key);
  /// The number under `key`, or `fallback` when has(key) is false.
  float get(std::string_view key, float fallback = 0.0f);
  /// Stores `value` under `key` and writes the file when the value changed. Returns false when
  /// the value is not finite (nothing is stored) or the file could not be written (the value
  /// holds for this run; a warning says why).
  bool set(std::string_view key, float value);

  /// The longest text one entry holds (texts are short lists such as the player's controls).
  static constexpr std::size_t kMaxTextBytes = 4096;
  /// The text under `key`, or nullopt when the entry is not a string of at most kMaxTextBytes
  /// (a longer one reads as absent and stays in the file untouched).
  std::optional<std::string> getText(std::string_view key);
  /// Stores `text` under `key` and writes the file when it changed. Returns false when the text
  /// is longer than kMaxTextBytes (nothing is stored) or the file could not be written.
  bool setText(std::string_view key, std::string_view text);
  /// Removes the entry under `key`, of any kind, and writes the file when there was one.
  /// Returns false only when the file could not be written.
  bool remove(std::string_view key);

 private:
  void load();
  bool write();
  std::string setAside();

  Log& log_;
  std::string path_;
  std::string file_;  // path_ with its links followed: the file read, replaced and set aside
  bool pathChosen_ = false;
  bool loaded_ = false;
  bool writable_ = true;  // false while an existing file could not be read: never overwrite it
  struct Data;            // the file's JSON object, entries of every kind
  std::unique_ptr<Data> data_;
};

}  // namespace engine
