/*
 * Reads the scene list and turns its entries into parsed, read-only SceneFiles, then wraps those
 * in factories that fill a Scene on demand. load() splits the work between readList, which checks
 * only that the list is a non-empty array, and parseEntry, which checks and parses one entry;
 * SceneCatalogLoad uses the same two to spread the entries over threads. fileFactory does without
 * the list and parses a single file. Failures are thrown as SceneError.
 */
#include "engine/core/SceneCatalog.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Assets.h"
#include "engine/core/SceneError.h"
#include "engine/core/SceneFileDetail.h"

namespace engine {

std::vector<std::optional<std::string>> SceneCatalog::readList(const std::string& list) {
  using scene_detail::Json;
  std::optional<std::string> text = Assets::read(list);
  if (!text)
    throw SceneError(list, "", "cannot read the scene list (looked for " + Assets::fullPath(list) + ")");
  const Json j = scene_detail::parseJson(*text, list);
  if (!j.is_array() || j.empty())
    throw SceneError(list, "", "expected an array of scene paths, [\"scenes/menu.json\", ...]");
  std::vector<std::optional<std::string>> entries;
  // An entry that is no string is kept as nullopt instead of being refused here, so that
  // parseEntry reports it under its index and an earlier bad scene is still reported first.
  for (const Json& entry : j)
    entries.push_back(entry.is_string() ? std::optional(entry.get<std::string>()) : std::nullopt);
  return entries;
}

std::shared_ptr<const SceneFile> SceneCatalog::parseEntry(const std::string& list, std::size_t index,
                                                          const std::optional<std::string>& entry,
                                                          const ComponentRegistry& registry) {
  const std::string at = "[" + std::to_string(index) + "]";
  if (!entry) throw SceneError(list, at, "expected a scene path");
  const std::string& path = *entry;
  if (!scene_detail::isAssetPath(path))
    throw SceneError(list, at, "expected a path inside the assets folder, got \"" + path + "\"");
  std::optional<std::string> scene = Assets::read(path);
  if (!scene)
    throw SceneError(list, at,
                     "cannot read scene file \"" + path + "\" (looked for " + Assets::fullPath(path) + ")");
  return SceneFile::parse(*scene, path, registry);
}

SceneCatalog SceneCatalog::load(std::string_view listPath, const ComponentRegistry& registry) {
  const std::string list(listPath);
  const std::vector<std::optional<std::string>> entries = readList(list);
  SceneCatalog catalog;
  for (std::size_t i = 0; i < entries.size(); ++i)
    catalog.scenes_.push_back(parseEntry(list, i, entries[i], registry));
  return catalog;
}

std::vector<SceneFactory> SceneCatalog::factories() const {
  std::vector<SceneFactory> out;
  out.reserve(scenes_.size());
  for (const auto& s : scenes_) out.push_back(factory(s));
  return out;
}

// The closure shares ownership of the file, so a factory may outlive the catalog it came from and
// can build its scene more than once.
SceneFactory SceneCatalog::factory(std::shared_ptr<const SceneFile> file) {
  return [file = std::move(file)](Scene& scene) { file->build(scene); };
}

SceneFactory SceneCatalog::fileFactory(std::string_view path, const ComponentRegistry& registry) {
  std::string p(path);
  std::error_code ec;
  // Read once: a pipe (--scene /dev/stdin) has nothing left for a second read.
  std::optional<std::string> text;
  std::string full = Assets::fullPath(p);
  std::string looked = full;
  // A folder is left unread, so text stays empty and the error at the end can say that the path is
  // a folder.
  if (!std::filesystem::is_directory(full, ec)) text = Assets::read(p);
  if (!text && !p.empty() && p.front() != '/') {
    // A developer's file beside the working folder rather than among the assets.
    const auto abs = std::filesystem::absolute(p, ec);
    if (!ec) looked += " and " + abs.string();
    if (!ec && (std::filesystem::is_regular_file(abs, ec) || std::filesystem::is_directory(abs, ec))) {
      // From here on full names the entry in the working folder, so a folder found there gets the
      // folder message too.
      full = abs.string();
      if (!std::filesystem::is_directory(abs, ec)) text = Assets::read(full);
    }
  }
  if (!text) {
    if (std::filesystem::is_directory(full, ec)) throw SceneError(p, "", "is a folder, not a scene file");
    throw SceneError(p, "", "cannot read the file (looked for " + looked + ")");
  }
  return factory(SceneFile::parse(*text, p, registry));
}

}  // namespace engine
