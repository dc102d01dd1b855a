#include "engine/core/SceneCatalog.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Assets.h"
#include "engine/core/SceneError.h"
#include "engine/core/SceneFileDetail.h"

namespace engine {

SceneCatalog SceneCatalog::load(std::string_view listPath, const ComponentRegistry& registry) {
  using scene_detail::Json;
  const std::string list(listPath);
  std::optional<std::string> text = Assets::read(list);
  if (!text)
    throw SceneError(list, "", "cannot read the scene list (looked for " + Assets::fullPath(list) + ")");
  const Json j = scene_detail::parseJson(*text, list);
  if (!j.is_array() || j.empty())
    throw SceneError(list, "", "expected an array of scene paths, [\"scenes/menu.json\", ...]");
  SceneCatalog catalog;
  for (std::size_t i = 0; i < j.size(); ++i) {
    const std::string at = "[" + std::to_string(i) + "]";
    if (!j[i].is_string()) throw SceneError(list, at, "expected a scene path");
    const std::string path = j[i].get<std::string>();
    if (!scene_detail::isAssetPath(path))
      throw SceneError(list, at, "expected a path inside the assets folder, got \"" + path + "\"");
    std::optional<std::string> scene = Assets::read(path);
    if (!scene)
      throw SceneError(list, at,
                       "cannot read scene file \"" + path + "\" (looked for " + Assets::fullPath(path) + ")");
    catalog.scenes_.push_back(SceneFile::parse(*scene, path, registry));
  }
  return catalog;
}

std::vector<SceneFactory> SceneCatalog::factories() const {
  std::vector<SceneFactory> out;
  out.reserve(scenes_.size());
  for (const auto& s : scenes_) out.push_back(factory(s));
  return out;
}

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
  if (!std::filesystem::is_directory(full, ec)) text = Assets::read(p);
  if (!text && !p.empty() && p.front() != '/') {
    // A developer's file beside the working folder rather than among the assets.
    const auto abs = std::filesystem::absolute(p, ec);
    if (!ec) looked += " and " + abs.string();
    if (!ec && (std::filesystem::is_regular_file(abs, ec) || std::filesystem::is_directory(abs, ec))) {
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
