/*
 * Copies the asset names out of each parsed scene of a catalog, in the catalog's index order.
 */
#include "engine/core/SceneAssetIndex.h"

#include "engine/core/SceneCatalog.h"

namespace engine {

SceneAssetIndex::SceneAssetIndex(const SceneCatalog& catalog) {
  scenes_.reserve(static_cast<std::size_t>(catalog.size()));
  for (int i = 0; i < catalog.size(); ++i) scenes_.push_back(catalog.scene(i).assets());
}

}  // namespace engine
