#pragma once
// Reading the game's data files (scenes, templates, the action map, sprites' indexes, sounds).
// Paths are relative to the assets folder and use '/'. On desktops the files come from a
// folder; the platform layer can install a reader that goes through SDL's file functions, so
// the same paths work inside an Android package.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Assets {
 public:
  using Reader = std::function<std::optional<std::string>(const std::string& fullPath)>;

  /// The folder that holds the assets ("assets" of the source tree unless set).
  static const std::string& root();
  static void setRoot(std::string root);
  /// Replaces how files are read (the default reads plain files).
  static void setReader(Reader reader);

  /// The whole file at `path` (relative to the root), or nullopt when it cannot be read.
  static std::optional<std::string> read(std::string_view path);
  /// The beginning of a file and its whole size, for a reader that needs only its header.
  struct Head {
    std::string bytes;       ///< at most the bytes asked for
    std::uint64_t size = 0;  ///< the whole file's
  };
  /// The first `most` bytes of the file at `path` and its size, or nullopt when it cannot be
  /// read. Only plain files are read in part; with a reader installed (setReader) the whole file
  /// is read and cut.
  static std::optional<Head> readHead(std::string_view path, std::size_t most);
  /// The full path of an asset, for libraries that open files themselves.
  static std::string fullPath(std::string_view path);

  /// True for a path or asset name that stays inside the assets folder: relative, '/'-separated,
  /// without empty or ".." parts. Template, placed-file and scene paths and every asset name a
  /// module resolves must pass; a name that does not counts as a missing asset. The check is on
  /// the text only: a link inside the folder is followed wherever it leads, since the folder's
  /// contents are the project's own.
  static bool isAssetPath(std::string_view path);
};

}  // namespace engine
