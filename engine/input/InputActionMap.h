#pragma once
// A live action map of a built asset: a named set of actions and the bindings that feed them.
// Enabling the map enables all its actions.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputAction.h"
#include "engine/input/InputActionAssetData.h"

namespace engine {

class InputActionAsset;

class InputActionMap {
 public:
  /// Made by its asset from the parsed map.
  InputActionMap(InputActionAsset& asset, const InputActionAssetData::Map& def);
  InputActionMap(const InputActionMap&) = delete;
  InputActionMap& operator=(const InputActionMap&) = delete;

  /// The map's name ("GamePlay").
  const std::string& name() const { return def_->name; }
  /// The GUID text of the map; informative only.
  const std::string& id() const { return def_->id; }
  /// The live copy this map belongs to.
  InputActionAsset& asset() const { return *asset_; }

  /// The actions, in the order of the text.
  const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }
  /// The action with this name (whole name, case-sensitive). Throws InputActionError naming
  /// the action and the map when there is none.
  InputAction& findAction(std::string_view name) const;
  /// The action with this name, or nullptr.
  InputAction* tryFindAction(std::string_view name) const;
  /// Every binding of the map, in the order of the text.
  const std::vector<InputBinding>& bindings() const { return def_->bindings; }

  /// Points the map and its actions at new data of the same map (see InputActionAsset::rebind).
  void rebind(const InputActionAssetData::Map& def);

  /// Enables or disables every action of the map.
  void enable();
  void disable();
  /// True while any action of the map is enabled.
  bool enabled() const;

 private:
  InputActionAsset* asset_;
  const InputActionAssetData::Map* def_;
  std::vector<std::unique_ptr<InputAction>> actions_;
};

}  // namespace engine
