/*
 * Builds each component's own action set from shared parsed text and keeps all live copies in step
 * with the player's controls. The text passes from loadBuiltIn, which parses it, through loadText,
 * which lays the player's controls over it, to the constructor, which builds an asset and keeps
 * pointers to its actions. The controls, the change count, the listeners and the list of live
 * copies are function-local statics shared by every instance, and no lock guards them. A change of
 * controls runs in a fixed order: store, count, rebind the copies, then tell the listeners.
 */
#include "player/input/PlayerInputActions.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/input/InputActionError.h"

namespace {

// Used when the file cannot be read: the map and its actions exist, nothing is bound, so the
// components that read input still build and the game goes on.
constexpr const char* kUnboundText = R"({
  "name": "PlayerInputActions",
  "maps": [{"name": "GamePlay", "actions": [
    {"name": "Move"}, {"name": "Jump"}, {"name": "Attack"},
    {"name": "Replay"}, {"name": "Save"}, {"name": "Quit"}, {"name": "Pause"}], "bindings": []}],
  "controlSchemes": [
    {"name": "Keyboard", "bindingGroup": "Keyboard"},
    {"name": "XboxGamePad", "bindingGroup": "XboxGamePad",
     "devices": [{"devicePath": "<XInputController>", "isOptional": false, "isOR": false}]},
    {"name": "PS4GamePad", "bindingGroup": "PS4GamePad"}]
})";

// A copy can be built while no Engine exists; the line then goes to stderr instead of the engine's
// log.
void warn(const std::string& line) {
  if (engine::Engine::exists())
    engine::Engine::current().log().warn(line);
  else
    std::fprintf(stderr, "warning: %s\n", line.c_str());
}

// Every component's copy comes from the same text: parse it once per assets folder.
std::shared_ptr<const engine::InputActionAssetData> loadBuiltIn() {
  // The key is the full path, so a new assets root gets its own entry. The unbound fallback is
  // stored like a real file: that keeps the warning to one per path, and a file that appears later
  // is not picked up. A parse that throws stores nothing, so the next copy tries again.
  static std::map<std::string, std::shared_ptr<const engine::InputActionAssetData>> parsed;
  const std::string full = engine::Assets::fullPath(PlayerInputActions::kAssetPath);
  if (const auto it = parsed.find(full); it != parsed.end()) return it->second;
  std::shared_ptr<const engine::InputActionAssetData> data;
  if (const auto text = engine::Assets::read(PlayerInputActions::kAssetPath)) {
    data = engine::InputActionAssetData::parse(*text, PlayerInputActions::kAssetPath);
  } else {
    warn(std::string("missing asset ") + PlayerInputActions::kAssetPath + ": the controls do nothing");
    data = engine::InputActionAssetData::parse(kUnboundText, "built-in unbound action map");
  }
  parsed.emplace(full, data);
  return data;
}

engine::BindingOverrides& controlsInUse() {
  static engine::BindingOverrides controls;
  return controls;
}

std::uint64_t& controlsChanges() {
  static std::uint64_t changes = 0;
  return changes;
}

// Those told of each change of the player's controls, by id.
std::vector<std::pair<int, std::function<void()>>>& controlsListeners() {
  static std::vector<std::pair<int, std::function<void()>>> listeners;
  return listeners;
}

// Every live copy, so a change of the player's controls reaches them all.
std::vector<PlayerInputActions*>& liveCopies() {
  static std::vector<PlayerInputActions*> copies;
  return copies;
}

// The text with the player's controls over it, made once per text and controls.
std::shared_ptr<const engine::InputActionAssetData> loadText() {
  auto base = loadBuiltIn();
  const engine::BindingOverrides& controls = controlsInUse();
  if (controls.empty()) return base;
  static std::map<std::pair<const engine::InputActionAssetData*, std::string>,
                  std::shared_ptr<const engine::InputActionAssetData>>
      applied;
  // The raw address can serve as a key because loadBuiltIn's map holds every parsed text until the
  // program ends, so no address is reused for another text.
  auto key = std::make_pair(base.get(), controls.text());
  if (const auto it = applied.find(key); it != applied.end()) return it->second;
  // With 17 results stored, the next new layout empties the map and becomes its only entry. Data
  // already handed out lives on for as long as someone holds its shared_ptr.
  if (applied.size() > 16) applied.clear();  // a player trying layouts: keep only recent ones
  auto data = controls.applyTo(*base);
  applied.emplace(std::move(key), data);
  return data;
}

}  // namespace

void PlayerInputActions::setPlayerControls(engine::BindingOverrides controls) {
  // The new controls must be stored before loadText runs, since it reads them from here, and
  // counted before the listeners run, so a listener that asks for the count sees the new one.
  controlsInUse() = std::move(controls);
  ++controlsChanges();
  if (!liveCopies().empty()) {
    const auto data = loadText();
    // A handler run by a rebind (canceled) may destroy other copies: walk a snapshot.
    const std::vector<PlayerInputActions*> copies = liveCopies();
    for (PlayerInputActions* copy : copies) {
      const auto& live = liveCopies();
      // The list is searched before the copy is touched, because the snapshot may hold a pointer
      // to a destroyed copy. A disposed copy stays listed but has no asset to rebind.
      if (std::find(live.begin(), live.end(), copy) == live.end() || !copy->asset_) continue;
      copy->asset_->rebind(data);
    }
  }
  // A listener may remove itself or others: call those still registered, from a snapshot of ids.
  std::vector<int> ids;
  // A listener added while these calls run is not among the ids, so it first hears the next
  // change.
  for (const auto& entry : controlsListeners()) ids.push_back(entry.first);
  for (int id : ids) {
    auto& listeners = controlsListeners();
    const auto it =
        std::find_if(listeners.begin(), listeners.end(), [id](const auto& e) { return e.first == id; });
    if (it == listeners.end()) continue;
    const std::function<void()> listener = it->second;  // a copy: the entry may go while it runs
    listener();
  }
}

int PlayerInputActions::addControlsListener(std::function<void()> listener) {
  static int lastId = 0;
  // Ids start at 1 and are not reused, so 0 never names a listener and an old id cannot remove a
  // newer one.
  controlsListeners().emplace_back(++lastId, std::move(listener));
  return lastId;
}

void PlayerInputActions::removeControlsListener(int id) {
  auto& listeners = controlsListeners();
  std::erase_if(listeners, [id](const auto& e) { return e.first == id; });
}

void PlayerInputActions::holdAll(bool on) {
  // Actions the hold disabled; each entry is checked against the live copies before use.
  static std::vector<std::pair<PlayerInputActions*, engine::InputAction*>> held;
  // Only actions enabled at this moment are noted, so one that its component had switched off
  // stays off after the hold. Noting comes first and disabling second, because disabling can run a
  // canceled handler that changes the list of live copies being walked.
  if (on) {
    for (PlayerInputActions* copy : liveCopies())
      if (copy->asset_)
        for (engine::InputAction* a : copy->asset_->actions())
          if (a->enabled()) held.emplace_back(copy, a);
    for (const auto& [copy, a] : held) {
      const auto& live = liveCopies();  // a canceled handler may have destroyed a copy
      if (std::find(live.begin(), live.end(), copy) != live.end() && copy->asset_ &&
          copy->asset_->contains(*a))
        a->disable();
    }
    return;
  }
  // The list is emptied before anything is enabled, so a second release in a row finds nothing to
  // do and a handler that calls back in does not walk the same entries.
  const auto taken = std::exchange(held, {});
  for (const auto& [copy, a] : taken) {
    const auto& live = liveCopies();
    if (std::find(live.begin(), live.end(), copy) != live.end() && copy->asset_ && copy->asset_->contains(*a))
      a->enable();
  }
}

const engine::BindingOverrides& PlayerInputActions::playerControls() { return controlsInUse(); }

std::uint64_t PlayerInputActions::controlsChangeCount() { return controlsChanges(); }

std::shared_ptr<const engine::InputActionAssetData> PlayerInputActions::builtInData() {
  return loadBuiltIn();
}

PlayerInputActions::PlayerInputActions() : asset_(std::make_unique<engine::InputActionAsset>(loadText())) {
  liveCopies().push_back(this);
  // These pointers lead into asset_ and are looked up only here. A later rebind does not refresh
  // them, so it has to keep the map and action objects in place.
  m_GamePlay = &asset_->findActionMap("GamePlay");
  m_GamePlay_Move = &m_GamePlay->findAction("Move");
  m_GamePlay_Jump = &m_GamePlay->findAction("Jump");
  m_GamePlay_Attack = &m_GamePlay->findAction("Attack");
  m_GamePlay_Replay = &m_GamePlay->findAction("Replay");
  m_GamePlay_Save = &m_GamePlay->findAction("Save");
  m_GamePlay_Quit = &m_GamePlay->findAction("Quit");
  m_GamePlay_Pause = &m_GamePlay->findAction("Pause");
}

// Leaving the list here keeps setPlayerControls and holdAll from reaching a dead copy; a disposed
// one stays listed until this point.
PlayerInputActions::~PlayerInputActions() {
  auto& live = liveCopies();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

engine::InputActionAsset& PlayerInputActions::asset() const {
  if (!asset_) throw engine::InputActionError("PlayerInputActions used after Dispose");
  return *asset_;
}

void PlayerInputActions::Dispose() {
  // Clearing the pointers before the asset goes makes later accessors throw instead of following a
  // dangling pointer. The scheme indexes may stay, since scheme() still goes through asset(),
  // which throws.
  m_GamePlay = nullptr;
  m_GamePlayActionsCallbackInterface = nullptr;
  m_GamePlay_Move = m_GamePlay_Jump = m_GamePlay_Attack = nullptr;
  m_GamePlay_Replay = m_GamePlay_Save = m_GamePlay_Quit = m_GamePlay_Pause = nullptr;
  asset_.reset();
}

engine::InputAction& PlayerInputActions::action(engine::InputAction* a) const {
  if (!a) throw engine::InputActionError("PlayerInputActions used after Dispose");
  return *a;
}

const engine::InputControlScheme& PlayerInputActions::scheme(std::int32_t& index, const char* name) {
  // An index of -1 means not looked up yet. A negative result throws below, before the cast to
  // size_t could turn it into a huge position.
  if (index == -1) index = asset().findControlSchemeIndex(name);
  if (index < 0)
    throw engine::InputActionError(std::string("no control scheme \"") + name + "\" in PlayerInputActions");
  return asset().controlSchemes()[static_cast<std::size_t>(index)];
}

const engine::InputControlScheme& PlayerInputActions::KeyboardScheme() {
  return scheme(m_KeyboardSchemeIndex, "Keyboard");
}
const engine::InputControlScheme& PlayerInputActions::XboxGamePadScheme() {
  return scheme(m_XboxGamePadSchemeIndex, "XboxGamePad");
}
const engine::InputControlScheme& PlayerInputActions::PS4GamePadScheme() {
  return scheme(m_PS4GamePadSchemeIndex, "PS4GamePad");
}

engine::InputAction& PlayerInputActions::GamePlayActions::Move() const {
  return m_Wrapper->action(m_Wrapper->m_GamePlay_Move);
}
engine::InputAction& PlayerInputActions::GamePlayActions::Jump() const {
  return m_Wrapper->action(m_Wrapper->m_GamePlay_Jump);
}
engine::InputAction& PlayerInputActions::GamePlayActions::Attack() const {
  return m_Wrapper->action(m_Wrapper->m_GamePlay_Attack);
}
engine::InputAction& PlayerInputActions::GamePlayActions::Replay() const {
  return m_Wrapper->action(m_Wrapper->m_GamePlay_Replay);
}
engine::InputAction& PlayerInputActions::GamePlayActions::Save() const {
  return m_Wrapper->action(m_Wrapper->m_GamePlay_Save);
}
engine::InputAction& PlayerInputActions::GamePlayActions::Quit() const {
  return m_Wrapper->action(m_Wrapper->m_GamePlay_Quit);
}
engine::InputAction& PlayerInputActions::GamePlayActions::Pause() const {
  return m_Wrapper->action(m_Wrapper->m_GamePlay_Pause);
}

engine::InputActionMap& PlayerInputActions::GamePlayActions::Get() const {
  if (!m_Wrapper->m_GamePlay) throw engine::InputActionError("PlayerInputActions used after Dispose");
  return *m_Wrapper->m_GamePlay;
}

void PlayerInputActions::GamePlayActions::SetCallbacks(IGamePlayActions* instance) const {
  using Op = void (IGamePlayActions::*)(const engine::CallbackContext&);
  // Building the table calls all seven accessors, so a disposed wrapper throws here, before any
  // subscription has changed.
  const std::pair<engine::InputAction*, Op> ops[] = {
      {&Move(), &IGamePlayActions::OnMove},     {&Jump(), &IGamePlayActions::OnJump},
      {&Attack(), &IGamePlayActions::OnAttack}, {&Replay(), &IGamePlayActions::OnReplay},
      {&Save(), &IGamePlayActions::OnSave},     {&Quit(), &IGamePlayActions::OnQuit},
      {&Pause(), &IGamePlayActions::OnPause},
  };
  // The receiver's address is the owner tag its handlers were subscribed with. Removing the old
  // ones first also means that registering the same receiver twice does not make it hear
  // everything twice.
  if (IGamePlayActions* old = m_Wrapper->m_GamePlayActionsCallbackInterface) {
    for (const auto& [a, op] : ops) {
      a->started.unsubscribeOwner(old);
      a->performed.unsubscribeOwner(old);
      a->canceled.unsubscribeOwner(old);
    }
  }
  m_Wrapper->m_GamePlayActionsCallbackInterface = instance;
  if (!instance) return;
  for (const auto& [a, op] : ops) {
    // The handler keeps the bare receiver pointer and its own copy of the member pointer, since
    // the table is gone once this method returns. Seven actions with three notifications each make
    // 21 subscriptions.
    auto call = [instance, op = op](const engine::CallbackContext& c) { (instance->*op)(c); };
    a->started.subscribe(call, instance);
    a->performed.subscribe(call, instance);
    a->canceled.subscribe(call, instance);
  }
}
