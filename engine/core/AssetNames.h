#pragma once
// The asset names a scene file writes in its fields, by kind: what a scene will ask for when it
// runs, so that it can be loaded ahead (the menu loads the game's sounds and pictures while it
// runs). Fields a file leaves at their defaults are not in it.
//
//   for (const std::string& clip : file->assets().of<asset_kind::Sound>()) ...

#include <map>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/AssetRef.h"

namespace engine {

class AssetNames {
 public:
  /// Notes `name` as an asset of `Kind`; empty names (no asset) are left out.
  template <class Kind>
  void add(std::string name) {
    add(typeid(Kind), std::move(name));
  }
  void add(const std::type_info& kind, std::string name) {
    if (!name.empty()) byKind_[std::type_index(kind)].insert(std::move(name));
  }

  /// The names of `Kind`, sorted, each once.
  template <class Kind>
  std::vector<std::string> of() const {
    const auto it = byKind_.find(std::type_index(typeid(Kind)));
    if (it == byKind_.end()) return {};
    return {it->second.begin(), it->second.end()};
  }

 private:
  std::map<std::type_index, std::set<std::string>> byKind_;
};

}  // namespace engine
