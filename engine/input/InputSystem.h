#pragma once
// The input service: at the start of every frame it reads the devices (SDL's keyboard and game
// pads, and the input script's controls) into the device layer, which sends the action
// notifications at once, so a press acts before the physics steps of the same frame.
//
// It works headless: SDL starts with events, joystick and game controller only, no window.
// Pads are SDL game controllers (with SDL's built-in mappings plus an optional
// gamecontrollerdb.txt in the per-user folder), opened when SDL reports them added and
// released when removed. Key-repeat is ignored: a held key acts once.
//
// Scripted input (the headless runner and tests) uses control names as in action-map paths
// after the device: "d", "space", "shift", "upArrow", "f3", ... for keys, "pad/buttonSouth",
// "pad/dpadUp", "pad/start", ... for the scripted pad. docs/input.md lists them all.
// Scripted keys go straight into the device layer; scripted pad buttons press the buttons of
// an SDL virtual game controller (an Xbox 360 pad to SDL), so they pass through SDL's own
// mapping and hot-plug events as a real pad's would.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/System.h"
#include "engine/input/InputControls.h"
#include "engine/input/InputDevices.h"

namespace engine {

class SdlInput;

class InputSystem : public System {
 public:
  SystemOrder order() const override { return SystemOrder::Input; }
  struct Options {
    /// Read gamecontrollerdb.txt from the per-user folder when it exists.
    bool loadUserMappings = true;
  };

  /// Starts SDL's input side and becomes the input system that actions enable against.
  InputSystem();
  explicit InputSystem(Options options);
  /// Stops SDL's input side; the previous input system (if any) becomes current again.
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  /// Applies the scripted controls queued since the last frame, in order, then every SDL
  /// event; the device layer notifies the actions as each change arrives.
  void frameBegin(Engine& engine) override;

  /// The device layer: what is held now, and what changed this frame (the interface reads
  /// changesThisFrame() to move once per press).
  InputDevices& devices() { return *devices_; }
  const InputDevices& devices() const { return *devices_; }
  /// Whether SDL started; without it there are no pads and no window keys, but scripted keys
  /// still work.
  bool sdlAvailable() const;

  /// Whether an input script may name this control ("d", "shift", "pad/buttonSouth").
  bool isKnownControl(std::string_view control) const;
  /// Presses (`down`) or releases a control at the start of the next frame. "shift", "ctrl"
  /// and "alt" press the left key. "pad" itself plugs the scripted pad in (down, with nothing
  /// pressed) or pulls it out (up). An unknown name is ignored with one warning.
  void scriptControl(std::string_view control, bool down);
  /// Unplugs the scripted pad at the start of the next frame: SDL reports it removed and its
  /// held buttons are released. The next pad control plugs it in again.
  void scriptUnplugPad();
  /// Off: only scripted controls reach the device layer; the keyboard and real pads do not
  /// (their events still reach the window's listeners). A watched run plays its file alone.
  void setPlayerInput(bool on);

 private:
  friend class SdlEventHook;
  struct Scripted {
    enum class Kind { Key, PadButton, Unplug } kind;
    Key key = Key::None;
    PadButton button = PadButton::South;
    bool down = false;
  };

  std::shared_ptr<InputDevices> devices_;
  std::weak_ptr<InputDevices> previous_;
  std::unique_ptr<SdlInput> sdl_;
  std::vector<Scripted> queue_;
};

}  // namespace engine
