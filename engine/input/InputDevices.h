#pragma once
// The device layer: what every keyboard key and pad button is doing right now, and who wants to
// hear when one of them changes. The input system feeds it from SDL events and input scripts;
// enabled input actions listen to the controls they are bound to. Changes are dispatched at
// once, on the main thread, in the order they arrive.
//
// A change that does not change anything (a second "down" for a held key, as key-repeat sends)
// is dropped here, so a held key acts once.

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputControls.h"

namespace engine {

/// Something that wants to hear about changes of particular controls (an enabled action).
class ControlListener {
 public:
  virtual ~ControlListener() = default;
  /// One of the controls this listener registered for has changed. The device state already
  /// shows the new value.
  virtual void controlChanged() = 0;
};

/// Names one device for device lists: the keyboard, or one pad by its id.
struct InputDeviceRef {
  enum class Kind : std::uint8_t { Keyboard, Pad };
  Kind kind = Kind::Keyboard;
  int padId = -1;  ///< the pad's id (SDL's joystick instance id); unused for the keyboard
  bool operator==(const InputDeviceRef&) const = default;
  /// The keyboard (there is one).
  static InputDeviceRef keyboard() { return {}; }
  /// The pad with this id.
  static InputDeviceRef pad(int id) { return {Kind::Pad, id}; }
};

/// A listener slot: one key or one pad button (of any pad).
using ControlSlot = std::uint16_t;
/// The slot of a key.
constexpr ControlSlot slotOf(Key key) { return static_cast<ControlSlot>(key); }
/// The slot of a pad button; the same slot for every pad.
constexpr ControlSlot slotOf(PadButton b) {
  return static_cast<ControlSlot>(kKeyCount + static_cast<int>(b));
}
inline constexpr int kControlSlotCount = kKeyCount + kPadButtonCount;

class InputDevices {
 public:
  /// A connected game pad.
  struct Pad {
    int id = -1;                        ///< SDL's joystick instance id; unique for the run
    bool xbox = false;                  ///< an Xbox-type pad (matches "<XInputController>" paths)
    std::string name;                   ///< the name SDL reports, for messages
    std::bitset<kPadButtonCount> held;  ///< buttons down now, by PadButton
  };

  InputDevices() = default;
  InputDevices(const InputDevices&) = delete;
  InputDevices& operator=(const InputDevices&) = delete;

  /// The device layer actions bind to when they are enabled: that of the newest live input
  /// system, or nullptr when there is none.
  static std::shared_ptr<InputDevices> current();
  /// Makes `devices` the current one; returns the previous one so it can be put back.
  static std::weak_ptr<InputDevices> setCurrent(std::weak_ptr<InputDevices> devices);

  // ---- state
  /// Whether the key is down.
  bool keyHeld(Key key) const { return inRange(key) && keys_[static_cast<std::size_t>(key)]; }
  /// Whether the button is down on any connected pad (only Xbox-type pads if `xboxOnly`),
  /// counting only pads that `allowed` admits (nullptr: every pad).
  bool padButtonHeld(PadButton button, bool xboxOnly = false,
                     const std::vector<InputDeviceRef>* allowed = nullptr) const;
  /// Connected pads, in the order they were connected.
  const std::vector<Pad>& pads() const { return pads_; }

  // ---- changes (each notifies the listeners of that control before it returns)
  /// A key went down or up. Codes at or above kKeyCount are ignored.
  void setKey(Key key, bool down);
  /// A pad was connected. Connecting an id already known does nothing.
  void addPad(int id, bool xbox, std::string name);
  /// A button of a connected pad went down or up; unknown pads are ignored.
  void setPadButton(int padId, PadButton button, bool down);
  /// A pad was unplugged: its held buttons are released (with notifications), then it goes.
  void removePad(int padId);
  /// Releases every held key and every pad button (focus lost, input system shut down).
  void releaseAll();

  // ---- this frame's presses, for menus that move a cursor once per press
  /// Forgets the presses of the previous frame (the input system calls it first each frame).
  void beginFrame();
  /// Keys that went down since beginFrame, in order (a key pressed twice is listed twice).
  const std::vector<Key>& keysPressedThisFrame() const { return keysPressed_; }
  /// Whether `key` went down since beginFrame.
  bool keyPressedThisFrame(Key key) const;
  /// Pad buttons (of any pad) that went down since beginFrame, in order.
  const std::vector<PadButton>& padButtonsPressedThisFrame() const { return padPressed_; }
  /// Whether `button` went down on any pad since beginFrame.
  bool padButtonPressedThisFrame(PadButton button) const;

  /// One change that changed something: a key, or a button of the pad `padId`.
  struct Change {
    bool pad = false;
    Key key = Key::None;
    PadButton button = PadButton::South;
    int padId = -1;
    bool down = false;
    /// For a pad change: how many connected pads hold the button once it acted (1 for the
    /// first pad to press it, 0 once the last lets go), as a script's one pad sees only those.
    int padsHolding = 0;
  };
  /// Every change since beginFrame, presses and releases of keys and pads together, in the
  /// order they came: what the watcher heard. The interface reads its navigation from here.
  const std::vector<Change>& changesThisFrame() const { return changes_; }
  /// How many changes there have been since the device layer began; a listener hearing one
  /// tells by it whether the newest of changesThisFrame() is one it has not seen yet.
  std::uint64_t changeCount() const { return changeCount_; }

  // ---- watching every change (a recording of the run)
  /// `watcher` hears every change of any control, after the state shows it and before the
  /// control's listeners hear it (so a listener's own changes come after it). One watcher at a
  /// time; an empty function removes it.
  void setChangeWatcher(std::function<void(const Change&)> watcher) { watcher_ = std::move(watcher); }
  /// `watcher` hears every pad plugged in (`plugged`) or pulled out, after the pad list shows
  /// it; a pad pulled out has released its buttons first. One at a time; empty removes it.
  void setPlugWatcher(std::function<void(int padId, bool plugged)> watcher) {
    plugWatcher_ = std::move(watcher);
  }

  // ---- listeners
  /// `listener` hears every change of the control in `slot` until removed. Adding the same
  /// listener to a slot twice has no extra effect. Safe to call while a change is dispatched;
  /// a listener added then first hears the next change.
  void addListener(ControlSlot slot, ControlListener* listener);
  /// Stops `listener` hearing `slot`. Safe while a change is dispatched: a removed listener is
  /// not called again, even later in the same dispatch.
  void removeListener(ControlSlot slot, ControlListener* listener);
  /// Number of listeners on a slot (for tests and benchmarks).
  std::size_t listenerCount(ControlSlot slot) const;

 private:
  static bool inRange(Key key) { return static_cast<int>(key) > 0 && static_cast<int>(key) < kKeyCount; }
  Pad* findPad(int id);
  void dispatch(ControlSlot slot);
  void compact();

  std::bitset<kKeyCount> keys_;
  std::vector<Pad> pads_;
  std::vector<Key> keysPressed_;
  std::vector<PadButton> padPressed_;
  std::vector<Change> changes_;
  std::uint64_t changeCount_ = 0;
  std::array<std::vector<ControlListener*>, kControlSlotCount> listeners_;
  std::function<void(const Change&)> watcher_;
  std::function<void(int, bool)> plugWatcher_;
  int dispatchDepth_ = 0;
  bool needsCompact_ = false;
};

}  // namespace engine
