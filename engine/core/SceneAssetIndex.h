#pragma once
// The asset names of each listed scene, kept for the run, so that a scene can load what the
// next one needs ahead of it (the menu starts the game's sounds and pictures loading). The
// runtime adds it with the scene list; without a list there is none.
//
//   if (auto* index = engine.system<SceneAssetIndex>())
//     if (const AssetNames* game = index->scene(1)) preload(game->of<asset_kind::Sound>());

#include <vector>

#include "engine/core/AssetNames.h"
#include "engine/core/System.h"

namespace engine {

class SceneCatalog;

class SceneAssetIndex : public System {
 public:
  SystemOrder order() const override { return SystemOrder::AssetIndex; }
  /// The names of every scene of `catalog`, by index.
  explicit SceneAssetIndex(const SceneCatalog& catalog);
  /// The names given by index (tests).
  explicit SceneAssetIndex(std::vector<AssetNames> scenes) : scenes_(std::move(scenes)) {}

  /// The asset names of scene `index`, or nullptr when no such scene is listed.
  const AssetNames* scene(int index) const {
    if (index < 0 || index >= static_cast<int>(scenes_.size())) return nullptr;
    return &scenes_[static_cast<std::size_t>(index)];
  }

 private:
  std::vector<AssetNames> scenes_;
};

}  // namespace engine
