#include "engine/input/InputSystem.h"

#include <string>

#include "engine/input/InputWarnings.h"
#include "engine/input/SdlInput.h"

namespace engine {

namespace {
constexpr std::string_view kPadPrefix = "pad/";
// "+pad" plugs the scripted pad in, "-pad" pulls it out.
constexpr std::string_view kPadItself = "pad";
}  // namespace

InputSystem::InputSystem() : InputSystem(Options{}) {}

InputSystem::InputSystem(Options options)
    : devices_(std::make_shared<InputDevices>()),
      previous_(InputDevices::setCurrent(devices_)),
      sdl_(std::make_unique<SdlInput>(options.loadUserMappings)) {}

InputSystem::~InputSystem() {
  sdl_.reset();
  if (InputDevices::current() == devices_) InputDevices::setCurrent(previous_);
}

bool InputSystem::sdlAvailable() const { return sdl_->ok(); }

bool InputSystem::isKnownControl(std::string_view control) const {
  if (control == kPadItself) return true;
  if (control.starts_with(kPadPrefix))
    return padButtonFromName(control.substr(kPadPrefix.size())).has_value();
  return keyControlFromName(control).has_value();
}

void InputSystem::scriptControl(std::string_view control, bool down) {
  if (control == kPadItself) {
    // Plugging in is a release of a button not held: the pad arrives with nothing pressed.
    queue_.push_back(down ? Scripted{Scripted::Kind::PadButton, Key::None, PadButton::South, false}
                          : Scripted{Scripted::Kind::Unplug});
    return;
  }
  if (control.starts_with(kPadPrefix)) {
    if (const auto b = padButtonFromName(control.substr(kPadPrefix.size()))) {
      queue_.push_back({Scripted::Kind::PadButton, Key::None, *b, down});
      return;
    }
  } else if (const auto k = keyControlFromName(control)) {
    queue_.push_back({Scripted::Kind::Key, k->scripted(), PadButton::South, down});
    return;
  }
  input_detail::warnOnce(
      "control-" + std::string(control),
      "input: unknown control \"" + std::string(control) + "\" ignored (see docs/input.md)");
}

void InputSystem::scriptUnplugPad() { queue_.push_back({Scripted::Kind::Unplug}); }

void InputSystem::setPlayerInput(bool on) { sdl_->setOnlyScripted(!on); }

void InputSystem::frameBegin(Engine& /*engine*/) {
  devices_->beginFrame();
  // Handlers may script more controls; those wait for the next frame.
  std::vector<Scripted> queue;
  queue.swap(queue_);
  for (const Scripted& s : queue) {
    switch (s.kind) {
      case Scripted::Kind::Key:
        devices_->setKey(s.key, s.down);
        break;
      case Scripted::Kind::PadButton:
        if (!sdl_->setScriptedButton(s.button, s.down))
          input_detail::warnOnce("scripted-pad-off", "input: scripted pad controls need SDL; ignored");
        // Pump at once, so pad and key changes reach the actions in the script's order.
        sdl_->pump(*devices_);
        break;
      case Scripted::Kind::Unplug:
        sdl_->unplugScriptedPad();
        sdl_->pump(*devices_);
        break;
    }
  }
  sdl_->pump(*devices_);
}

}  // namespace engine
