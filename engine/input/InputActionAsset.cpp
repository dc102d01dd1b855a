/*
 * Builds the live maps and actions over shared parsed data and changes them as a group: new
 * bindings, a new mask or device list, or all on and all off. The actions point into data_, so
 * replacing it must keep the old data alive until the maps have moved over. The loops that can run
 * handlers hold a weak_ptr to alive_ and test it after each step, because a handler may destroy
 * the asset. Name lookups are linear scans in text order, so the first match wins.
 */
#include "engine/input/InputActionAsset.h"

#include <utility>

#include "engine/input/InputActionError.h"

namespace engine {

InputActionAsset::InputActionAsset(std::shared_ptr<const InputActionAssetData> data)
    : data_(std::move(data)) {
  if (!data_) throw InputActionError("an action asset needs parsed data");
  // Each map keeps its own address behind a unique_ptr, so growing maps_ never moves one that a
  // caller refers to.
  maps_.reserve(data_->maps.size());
  for (const auto& m : data_->maps) maps_.push_back(std::make_unique<InputActionMap>(*this, m));
}

// The maps (and their actions) go before the data they point into.
InputActionAsset::~InputActionAsset() { maps_.clear(); }

std::unique_ptr<InputActionAsset> InputActionAsset::fromJson(std::string_view text, std::string_view source) {
  return std::make_unique<InputActionAsset>(InputActionAssetData::parse(text, source));
}

void InputActionAsset::rebind(std::shared_ptr<const InputActionAssetData> data) {
  if (!data) throw InputActionError("an action asset needs parsed data");
  bool same = data->maps.size() == data_->maps.size();
  // The maps and actions must match by name at each index, because the loop below hands data by
  // position. All of this is settled before data_ changes, so a throw leaves the asset as it was.
  for (std::size_t m = 0; same && m < data->maps.size(); ++m) {
    const auto& now = data_->maps[m].actions;
    const auto& next = data->maps[m].actions;
    same = data->maps[m].name == data_->maps[m].name && now.size() == next.size();
    for (std::size_t i = 0; same && i < now.size(); ++i) same = now[i].name == next[i].name;
  }
  if (!same)
    throw InputActionError("action asset \"" + data_->name +
                           "\" cannot take bindings of different maps or actions");
  // The old data stays alive until every action points into the new one.
  const std::shared_ptr<const InputActionAssetData> old = std::exchange(data_, std::move(data));
  const std::weak_ptr<int> alive = alive_;
  for (std::size_t m = 0; m < maps_.size(); ++m) {
    maps_[m]->rebind(data_->maps[m]);
    if (alive.expired()) return;
  }
}

InputActionMap* InputActionAsset::tryFindActionMap(std::string_view name) const {
  for (const auto& m : maps_)
    if (m->name() == name) return m.get();
  return nullptr;
}

InputActionMap& InputActionAsset::findActionMap(std::string_view name) const {
  if (InputActionMap* m = tryFindActionMap(name)) return *m;
  throw InputActionError("no action map \"" + std::string(name) + "\" in action asset \"" + data_->name +
                         "\"");
}

InputAction& InputActionAsset::findAction(std::string_view name) const {
  const auto slash = name.find('/');
  // Only the first slash splits: "GamePlay/Jump" gives map "GamePlay" and action "Jump", while
  // "A/B/C" looks in map "A" for an action "B/C".
  if (slash != std::string_view::npos)
    return findActionMap(name.substr(0, slash)).findAction(name.substr(slash + 1));
  for (const auto& m : maps_)
    if (InputAction* a = m->tryFindAction(name)) return *a;
  throw InputActionError("no action \"" + std::string(name) + "\" in action asset \"" + data_->name + "\"");
}

int InputActionAsset::findControlSchemeIndex(std::string_view name) const {
  const auto& schemes = data_->controlSchemes;
  for (std::size_t i = 0; i < schemes.size(); ++i)
    if (schemes[i].name == name) return static_cast<int>(i);
  return -1;
}

template <class F>
void InputActionAsset::eachAction(F&& f) {
  const std::weak_ptr<int> alive = alive_;
  for (std::size_t m = 0; m < maps_.size(); ++m) {
    const auto& actions = maps_[m]->actions();
    for (std::size_t i = 0; i < actions.size(); ++i) {
      f(*actions[i]);
      // This test must come before the loop conditions, which would otherwise read actions and
      // maps_ from a destroyed asset.
      if (alive.expired()) return;
    }
  }
}

void InputActionAsset::restartEnabled() {
  // Re-listen with the new mask or device list: disable (canceling what is in progress) and
  // enable again every action that was on.
  std::vector<bool> wasOn;
  // The state is recorded first because disabling erases it. The index i matches only because
  // actions() and eachAction visit the actions in the same order.
  for (InputAction* a : actions()) wasOn.push_back(a->enabled());
  std::size_t i = 0;
  eachAction([&](InputAction& a) {
    if (wasOn[i++]) a.disable();
  });
  i = 0;
  eachAction([&](InputAction& a) {
    if (wasOn[i++]) a.enable();
  });
}

void InputActionAsset::setBindingMask(std::optional<std::string> mask) {
  // Stored before the restart, so a canceled handler that runs during it already sees the new mask
  // through bindingMask().
  bindingMask_ = std::move(mask);
  restartEnabled();
}

void InputActionAsset::setDevices(std::optional<std::vector<InputDeviceRef>> devices) {
  devices_ = std::move(devices);
  restartEnabled();
}

bool InputActionAsset::contains(const InputAction& action) const {
  // Compares the owner's address, so an action of the same name in another copy does not count.
  return &action.actionMap().asset() == this;
}

std::vector<InputAction*> InputActionAsset::actions() const {
  std::vector<InputAction*> all;
  for (const auto& m : maps_)
    for (const auto& a : m->actions()) all.push_back(a.get());
  return all;
}

void InputActionAsset::enable() {
  eachAction([](InputAction& a) { a.enable(); });
}

void InputActionAsset::disable() {
  eachAction([](InputAction& a) { a.disable(); });
}

bool InputActionAsset::enabled() const {
  for (const auto& m : maps_)
    if (m->enabled()) return true;
  return false;
}

}  // namespace engine
