/*
 * Keeps a map's live actions tied to the parsed data they came from: the constructor makes one
 * action per entry, and the lookups and state changes walk them in text order. The map stores a
 * pointer to its definition, not a copy, so that data must stay alive until rebind supplies a
 * replacement.
 */
#include "engine/input/InputActionMap.h"

#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionError.h"

namespace engine {

InputActionMap::InputActionMap(InputActionAsset& asset, const InputActionAssetData::Map& def)
    : asset_(&asset), def_(&def) {
  actions_.reserve(def.actions.size());
  for (const auto& a : def.actions) actions_.push_back(std::make_unique<InputAction>(*this, a, def.bindings));
}

void InputActionMap::rebind(const InputActionAssetData::Map& def) {
  def_ = &def;
  // Held on the stack because asset_ may be gone after a handler runs; the early return then
  // leaves without reading a member again.
  const std::weak_ptr<int> alive = asset_->alive_;
  // Old and new actions pair up by index, so def must list the same actions in the same order.
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    actions_[i]->rebind(def.actions[i], def.bindings);
    if (alive.expired()) return;  // a canceled handler destroyed the asset
  }
}

InputAction* InputActionMap::tryFindAction(std::string_view name) const {
  for (const auto& a : actions_)
    if (a->name() == name) return a.get();
  return nullptr;
}

InputAction& InputActionMap::findAction(std::string_view name) const {
  if (InputAction* a = tryFindAction(name)) return *a;
  throw InputActionError("no action \"" + std::string(name) + "\" in action map \"" + def_->name + "\"");
}

void InputActionMap::enable() {
  // A handler run from here (canceled, or started for a "Value" action) may destroy the whole
  // asset: stop at once if it did.
  const std::weak_ptr<int> alive = asset_->alive_;
  for (std::size_t i = 0; i < actions_.size() && !alive.expired(); ++i) actions_[i]->enable();
}

void InputActionMap::disable() {
  const std::weak_ptr<int> alive = asset_->alive_;
  for (std::size_t i = 0; i < actions_.size() && !alive.expired(); ++i) actions_[i]->disable();
}

bool InputActionMap::enabled() const {
  for (const auto& a : actions_)
    if (a->enabled()) return true;
  return false;
}

}  // namespace engine
