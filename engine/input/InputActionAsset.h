#pragma once
// A live copy of an action-map text: its maps with their actions, its control schemes, and an
// optional binding mask and device list. Every component that reads input builds its own copy,
// so enabling or disabling one copy never touches another; each copy listens to the device
// layer on its own (fifty enabled copies cost a key event a few microseconds).
//
//   auto asset = InputActionAsset::fromJson(text);            // throws InputActionError
//   InputAction& jump = asset->findActionMap("GamePlay").findAction("Jump");
//   jump.started.subscribe([](const CallbackContext&) { ... });
//   asset->enable();

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputActionAssetData.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputDevices.h"

namespace engine {

class InputActionAsset {
 public:
  /// Builds a disabled copy from parsed data (parse once, build many).
  explicit InputActionAsset(std::shared_ptr<const InputActionAssetData> data);
  ~InputActionAsset();
  InputActionAsset(const InputActionAsset&) = delete;
  InputActionAsset& operator=(const InputActionAsset&) = delete;

  /// Parses `text` and builds a disabled copy. Throws InputActionError (see
  /// InputActionAssetData::parse).
  static std::unique_ptr<InputActionAsset> fromJson(std::string_view text,
                                                    std::string_view source = "action map");

  /// The asset's name from the text.
  const std::string& name() const { return data_->name; }
  /// The parsed data this copy was built from.
  const std::shared_ptr<const InputActionAssetData>& data() const { return data_; }

  /// Takes the bindings of `data`, which must have the same maps and actions in the same
  /// order (a player's own controls over the same text); handlers and enabled state stay.
  /// Throws InputActionError, changing nothing, when the maps or actions differ.
  void rebind(std::shared_ptr<const InputActionAssetData> data);

  /// The maps, in the order of the text.
  const std::vector<std::unique_ptr<InputActionMap>>& actionMaps() const { return maps_; }
  /// The map with this name. Throws InputActionError naming it when there is none.
  InputActionMap& findActionMap(std::string_view name) const;
  /// The map with this name, or nullptr.
  InputActionMap* tryFindActionMap(std::string_view name) const;
  /// An action by "Map/Action", or by its name alone in any map (the first match). Throws
  /// InputActionError naming it when there is none.
  InputAction& findAction(std::string_view name) const;

  /// The control schemes, in the order of the text.
  const std::vector<InputControlScheme>& controlSchemes() const { return data_->controlSchemes; }
  /// Position of the scheme with this name in controlSchemes(), or -1.
  int findControlSchemeIndex(std::string_view name) const;

  /// The binding mask: when set, only bindings in this group (or groups, ';'-separated) are
  /// live, and a binding with no group is not. Unset (the default): every binding is live.
  const std::optional<std::string>& bindingMask() const { return bindingMask_; }
  /// Changes the mask; enabled actions switch over at once (one in progress is canceled).
  void setBindingMask(std::optional<std::string> mask);
  /// The device list: when set, only these devices feed this copy. Unset: every device.
  const std::optional<std::vector<InputDeviceRef>>& devices() const { return devices_; }
  /// Changes the device list; enabled actions switch over at once (one in progress is canceled).
  void setDevices(std::optional<std::vector<InputDeviceRef>> devices);

  /// Whether `action` belongs to this copy.
  bool contains(const InputAction& action) const;
  /// Every action of every map, in order.
  std::vector<InputAction*> actions() const;

  /// Enables or disables every action of every map. Handlers that these run (canceled on a
  /// disable) may disable or destroy this copy; the rest is then skipped.
  void enable();
  void disable();
  /// True while any action is enabled.
  bool enabled() const;

 private:
  friend class InputActionMap;
  void restartEnabled();
  // Runs f on each action; stops if a handler run by f destroyed this asset.
  template <class F>
  void eachAction(F&& f);

  std::shared_ptr<const InputActionAssetData> data_;
  std::vector<std::unique_ptr<InputActionMap>> maps_;
  std::optional<std::string> bindingMask_;
  std::optional<std::vector<InputDeviceRef>> devices_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine
