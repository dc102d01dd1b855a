#pragma once
// The game's scenes by index, from the list file assets/scenes/scenes.json
// (["scenes/menu.json", "scenes/game.json"]: 0 the menu, 1 the game). Every scene is parsed and
// checked when the catalog loads, so a bad file stops the program before its first frame.
//
//   engine.setScenes(SceneCatalog::load().factories());

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneFile.h"

namespace engine {

class SceneCatalog {
 public:
  /// The list file the game uses.
  static constexpr std::string_view kDefaultList = "scenes/scenes.json";

  /// Reads the list (an array of scene paths relative to the assets folder) and parses every
  /// scene in it. Throws SceneError for a bad list or a bad scene.
  static SceneCatalog load(std::string_view listPath = kDefaultList,
                           const ComponentRegistry& registry = ComponentRegistry::instance());

  /// Number of scenes.
  int size() const { return static_cast<int>(scenes_.size()); }
  /// The parsed scene at `index` (0 to size() - 1).
  const SceneFile& scene(int index) const { return *scenes_.at(static_cast<std::size_t>(index)); }
  /// One factory per scene, in index order, for Engine::setScenes.
  std::vector<SceneFactory> factories() const;

  /// Parses one scene file given on the command line and returns its factory. `path` is read
  /// through Assets (relative to the assets folder, or absolute); a relative path that names no
  /// asset but a file on disk is taken from the working folder. Throws SceneError.
  static SceneFactory fileFactory(std::string_view path,
                                  const ComponentRegistry& registry = ComponentRegistry::instance());
  /// The factory of an already parsed scene.
  static SceneFactory factory(std::shared_ptr<const SceneFile> file);

 private:
  friend class SceneCatalogLoad;
  // The list's entries in order, a scene path or nullopt where an entry is no string. Throws
  // SceneError for a list that cannot be read or is no array of entries.
  static std::vector<std::optional<std::string>> readList(const std::string& list);
  // Entry `index` checked, read and parsed; errors name the list and the entry.
  static std::shared_ptr<const SceneFile> parseEntry(const std::string& list, std::size_t index,
                                                     const std::optional<std::string>& entry,
                                                     const ComponentRegistry& registry);

  std::vector<std::shared_ptr<const SceneFile>> scenes_;
};

}  // namespace engine
