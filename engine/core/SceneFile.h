#pragma once
// A scene file, parsed, checked and compiled once; building it makes fresh objects quickly, as
// often as the scene is loaded. The format is documented in docs/scene-format.md.
//
//   auto file = SceneFile::load("scenes/game.json");   // throws SceneError on a bad file
//   file->build(engine.scene());                        // objects, components and fields; no callbacks yet

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/AssetNames.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

class Scene;

namespace scene_detail {
class Tree;
}

class SceneFile {
 public:
  /// Reads (through Assets), parses and checks the scene at `path`, with every template it
  /// names. Throws SceneError naming the file, the JSON path and what was expected.
  static std::shared_ptr<const SceneFile> load(
      std::string_view path, const ComponentRegistry& registry = ComponentRegistry::instance());
  /// The same for text in memory; `fileName` is used in messages. Template files it names are
  /// read through Assets.
  static std::shared_ptr<const SceneFile> parse(
      std::string_view text, std::string fileName,
      const ComponentRegistry& registry = ComponentRegistry::instance());

  /// Adds fresh objects with their components and scene values to `scene`, without running
  /// any callback: the engine's scene load (or Scene::finishBuild) brings them to life.
  void build(Scene& scene) const;

  /// The file name given to load() or parse().
  const std::string& fileName() const { return fileName_; }
  /// Number of objects one build makes (children included).
  std::size_t objectCount() const;
  /// The asset names the file's fields write, with those of its placed files and templates.
  const AssetNames& assets() const { return assets_; }

  /// Made by load() and parse(); public only so they can use make_shared.
  SceneFile(std::string fileName, std::shared_ptr<const scene_detail::Tree> tree);

 private:
  std::string fileName_;
  std::shared_ptr<const scene_detail::Tree> tree_;
  AssetNames assets_;
};

}  // namespace engine
