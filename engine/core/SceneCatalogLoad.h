#pragma once
// The scene list loaded around the scene a run starts in: the list is read on the calling
// thread, that scene is parsed on a worker of its own (while the caller goes on setting up the
// run) and another worker parses the others, so the first scene can be built before the rest
// are checked. finish() gives the whole catalog, or throws the error of
// the first bad entry in list order, as SceneCatalog::load does; the run calls it before its
// first frame, so a bad listed scene still stops the program with the same message.
//
//   SceneCatalogLoad loading("scenes/scenes.json", 1);
//   if (auto game = loading.first()) engine.loadSceneNow(SceneCatalog::factory(game), 1);
//   engine.setScenes(loading.finish().factories());

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <typeinfo>
#include <vector>

#include "engine/core/SceneCatalog.h"

namespace engine {

class SceneCatalogLoad {
 public:
  /// What the first entry's worker tells of each asset name its scene writes, as its parse
  /// meets it (a name may come more than once): its kind (an asset_kind) and its name.
  using AssetSeen = std::function<void(const std::type_info& kind, const std::string& name)>;

  /// Reads the list; entry `first` (none when it is outside the list) and the other entries
  /// start parsing on workers. Throws SceneError for a bad list. `onAssetSeen` is called on the
  /// first entry's worker: files the scene names can start loading while it is parsed.
  SceneCatalogLoad(std::string_view listPath, int first,
                   const ComponentRegistry& registry = ComponentRegistry::instance(),
                   AssetSeen onAssetSeen = {});
  /// Waits for the worker.
  ~SceneCatalogLoad();
  SceneCatalogLoad(const SceneCatalogLoad&) = delete;
  SceneCatalogLoad& operator=(const SceneCatalogLoad&) = delete;

  /// Number of entries in the list.
  int size() const { return static_cast<int>(entries_.size()); }
  /// Entry `first`, parsed (waiting for it; its compile warnings are logged by the first call,
  /// on the caller's thread); null when it is outside the list or has an error (finish()
  /// throws it).
  std::shared_ptr<const SceneFile> first();
  /// Waits for the other entries and gives every scene, in index order. Throws the error of
  /// the lowest bad entry. The worker's compile warnings are logged here, on the caller's
  /// thread. Call it once.
  SceneCatalog finish();

 private:
  // One entry: its scene, or why it has none.
  struct Slot {
    std::shared_ptr<const SceneFile> scene;
    std::exception_ptr error;
  };
  void parse(std::size_t index);

  std::string list_;
  const ComponentRegistry& registry_;
  std::vector<std::optional<std::string>> entries_;
  std::vector<Slot> slots_;  // each worker writes its slots until it is joined
  int first_ = -1;
  std::vector<std::string> workerWarnings_;
  std::vector<std::string> firstWarnings_;
  std::thread worker_;
  std::thread firstWorker_;  // parses entry first_; its slot is read only once it is joined
};

}  // namespace engine
