#pragma once
// The Kid's controls: one live copy of the action map "GamePlay" (Move, Jump, Attack, Replay,
// Save, Quit, Pause), built from assets/input/PlayerInputActions.json. Every component that reads
// input makes its own instance, enables its GamePlay map while the component is enabled and
// subscribes to the notifications it needs, so disabling one component's copy (the Kid dies)
// leaves the others (the overlay's Replay and Quit) listening.
//
//   controls.GamePlay().Jump().started.subscribe([this](const engine::CallbackContext&) { ... });
//   controls.GamePlay().Enable();

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/BindingOverrides.h"
#include "engine/input/InputActionAsset.h"

class PlayerInputActions {
 public:
  /// A receiver for every action at once, registered through GamePlayActions::SetCallbacks.
  class IGamePlayActions {
   public:
    virtual ~IGamePlayActions() = default;
    virtual void OnMove(const engine::CallbackContext& context) = 0;
    virtual void OnJump(const engine::CallbackContext& context) = 0;
    virtual void OnAttack(const engine::CallbackContext& context) = 0;
    virtual void OnReplay(const engine::CallbackContext& context) = 0;
    virtual void OnSave(const engine::CallbackContext& context) = 0;
    virtual void OnQuit(const engine::CallbackContext& context) = 0;
    /// The later action: a receiver written for the first six need not hear it.
    virtual void OnPause(const engine::CallbackContext& /*context*/) {}
  };

  /// The GamePlay map of one wrapper, with its actions by name.
  struct GamePlayActions {
    PlayerInputActions* m_Wrapper;

    explicit GamePlayActions(PlayerInputActions& wrapper) : m_Wrapper(&wrapper) {}
    engine::InputAction& Move() const;
    engine::InputAction& Jump() const;
    engine::InputAction& Attack() const;
    engine::InputAction& Replay() const;
    engine::InputAction& Save() const;
    engine::InputAction& Quit() const;
    engine::InputAction& Pause() const;
    /// The map itself.
    engine::InputActionMap& Get() const;
    operator engine::InputActionMap&() const { return Get(); }  // NOLINT(google-explicit-constructor)
    void Enable() const { Get().enable(); }
    void Disable() const { Get().disable(); }
    bool enabled() const { return Get().enabled(); }
    /// Replaces the registered receiver (nullptr: none): the old one's operations leave every
    /// action's started, performed and canceled, the new one's join them, action by action in
    /// the order Move, Jump, Attack, Replay, Save, Quit, Pause. The receiver must stay alive while
    /// registered.
    void SetCallbacks(IGamePlayActions* instance) const;
  };

  /// Builds the copy, disabled. Throws engine::InputActionError naming the map or action when
  /// the text lacks one, or the file and place when the text is malformed. A missing file is
  /// reported once, and the copy then has the map and its actions with no bindings.
  PlayerInputActions();
  ~PlayerInputActions();
  PlayerInputActions(const PlayerInputActions&) = delete;
  PlayerInputActions& operator=(const PlayerInputActions&) = delete;

  /// Where the action-map text lives, relative to the assets folder.
  static constexpr const char* kAssetPath = "input/PlayerInputActions.json";

  /// The player's own controls, laid over the text's bindings for every copy; changing them
  /// rebinds the live copies at once (their handlers stay). Empty: the text's bindings as they
  /// are.
  static void setPlayerControls(engine::BindingOverrides controls);
  static const engine::BindingOverrides& playerControls();
  /// How many times the player's controls have been set in this program: a label built from the
  /// bindings is built again when it changes.
  static std::uint64_t controlsChangeCount();
  /// Calls `listener` after each later change of the player's controls, once every live copy
  /// is rebound, so a label shown while the world is paused (and no update runs) is built again
  /// at once. Returns the id removeControlsListener takes; the listener may remove itself.
  static int addControlsListener(std::function<void()> listener);
  /// Stops calling the listener of `id` (an unknown id, or 0, does nothing).
  static void removeControlsListener(int id);
  /// The text's own bindings, without the player's controls (what Reset goes back to).
  static std::shared_ptr<const engine::InputActionAssetData> builtInData();

  /// Holds every live copy quiet (true) while a control is being picked, so the key a player
  /// binds does not also quit or pause; false enables again what the hold disabled.
  static void holdAll(bool on);

  /// The built action set (owned by this instance).
  engine::InputActionAsset& asset() const;
  /// Destroys the built action set; any later use of this instance throws.
  void Dispose();
  /// The asset's optional binding mask (see engine::InputActionAsset).
  const std::optional<std::string>& bindingMask() const { return asset().bindingMask(); }
  void bindingMask(std::optional<std::string> mask) { asset().setBindingMask(std::move(mask)); }
  /// The asset's optional device list.
  const std::optional<std::vector<engine::InputDeviceRef>>& devices() const { return asset().devices(); }
  void devices(std::optional<std::vector<engine::InputDeviceRef>> list) {
    asset().setDevices(std::move(list));
  }
  /// The asset's control schemes, in the order of the text.
  const std::vector<engine::InputControlScheme>& controlSchemes() const { return asset().controlSchemes(); }
  /// Whether the action belongs to this instance's asset.
  bool Contains(const engine::InputAction& action) const { return asset().contains(action); }
  /// Every action of the asset, in order.
  std::vector<engine::InputAction*> GetEnumerator() const { return asset().actions(); }
  void Enable() { asset().enable(); }
  void Disable() { asset().disable(); }

  GamePlayActions GamePlay() { return GamePlayActions(*this); }

  /// The control schemes by name; the position is looked up on first use and kept.
  const engine::InputControlScheme& KeyboardScheme();
  const engine::InputControlScheme& XboxGamePadScheme();
  const engine::InputControlScheme& PS4GamePadScheme();

 private:
  friend struct PlayerInputActionsTestPeer;

  engine::InputAction& action(engine::InputAction* a) const;
  const engine::InputControlScheme& scheme(std::int32_t& index, const char* name);

  // `asset` is read-only to the outside: asset() is its one face.
  std::unique_ptr<engine::InputActionAsset> asset_;
  engine::InputActionMap* m_GamePlay = nullptr;
  IGamePlayActions* m_GamePlayActionsCallbackInterface = nullptr;
  engine::InputAction* m_GamePlay_Move = nullptr;
  engine::InputAction* m_GamePlay_Jump = nullptr;
  engine::InputAction* m_GamePlay_Attack = nullptr;
  engine::InputAction* m_GamePlay_Replay = nullptr;
  engine::InputAction* m_GamePlay_Save = nullptr;
  engine::InputAction* m_GamePlay_Quit = nullptr;
  engine::InputAction* m_GamePlay_Pause = nullptr;
  std::int32_t m_KeyboardSchemeIndex = -1;
  std::int32_t m_XboxGamePadSchemeIndex = -1;
  std::int32_t m_PS4GamePadSchemeIndex = -1;
};
