/*
 * Parses the listed scenes on up to two threads and hands the results over by joining them. The
 * slots are sized before either thread starts and each thread writes only its own elements, so
 * they need no lock; a slot is read once its writer is joined. Warnings are held back and logged
 * by first() and finish(), and errors wait in their slots until finish() rethrows one.
 */
#include "engine/core/SceneCatalogLoad.h"

#include "engine/core/SceneError.h"
#include "engine/core/SceneFileDetail.h"

namespace engine {

SceneCatalogLoad::SceneCatalogLoad(std::string_view listPath, int first, const ComponentRegistry& registry,
                                   AssetSeen onAssetSeen)
    : list_(listPath), registry_(registry), entries_(SceneCatalog::readList(list_)), slots_(entries_.size()) {
  if (first >= 0 && first < size()) first_ = first;
  // With one entry and first_ 0 this is 1 > 1, so no second worker starts; with first_ -1 it is 1
  // > 0 and that worker takes the entry.
  const bool others = size() > (first_ >= 0 ? 1 : 0);
  if (others)
    worker_ = std::thread([this] {
      scene_detail::HeldWarnings held;
      for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (static_cast<int>(i) == first_) continue;
        parse(i);
        // Entries after a bad one are never reported: the list stops at its first error.
        if (slots_[i].error) break;
      }
      workerWarnings_ = std::move(held.lines);
    });
  if (first_ >= 0)
    firstWorker_ = std::thread([this, seen = std::move(onAssetSeen)] {
      scene_detail::HeldWarnings held;
      scene_detail::AssetWatch watch(seen);
      parse(static_cast<std::size_t>(first_));
      firstWarnings_ = std::move(held.lines);
    });
}

SceneCatalogLoad::~SceneCatalogLoad() {
  // Destroying a std::thread that is still joinable ends the program, so both are joined here when
  // finish() was not reached.
  if (firstWorker_.joinable()) firstWorker_.join();
  if (worker_.joinable()) worker_.join();
}

void SceneCatalogLoad::parse(std::size_t index) {
  try {
    slots_[index].scene = SceneCatalog::parseEntry(list_, index, entries_[index], registry_);
  } catch (...) {
    // An exception leaving a thread's function would end the program.
    slots_[index].error = std::current_exception();
  }
}

std::shared_ptr<const SceneFile> SceneCatalogLoad::first() {
  if (firstWorker_.joinable()) {
    firstWorker_.join();
    for (const std::string& line : firstWarnings_) scene_detail::logWarning(line);
    firstWarnings_.clear();
  }
  return first_ >= 0 ? slots_[static_cast<std::size_t>(first_)].scene : nullptr;
}

SceneCatalog SceneCatalogLoad::finish() {
  first();  // its warnings come first, as its build did
  if (worker_.joinable()) worker_.join();
  for (const std::string& line : workerWarnings_) scene_detail::logWarning(line);
  workerWarnings_.clear();
  SceneCatalog catalog;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    // The lowest bad entry is the one a load in list order would have stopped at.
    if (slots_[i].error) std::rethrow_exception(slots_[i].error);
    catalog.scenes_.push_back(slots_[i].scene);
  }
  return catalog;
}

}  // namespace engine
