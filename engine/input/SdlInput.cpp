#include "engine/input/SdlInput.h"

#include <algorithm>
#include <string>

#include "engine/input/InputWarnings.h"
#include "engine/input/SdlVirtualController.h"

namespace engine {

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_EVENTS | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER;
// The scripted pad presents itself as an Xbox 360 pad so that SDL maps it and types it as one.
constexpr Uint16 kScriptedVendor = 0x045e;
constexpr Uint16 kScriptedProduct = 0x028e;

void loadUserMappings() {
  char* pref = SDL_GetPrefPath("Snare", "Snare");
  if (!pref) return;  // no per-user folder (read-only home): nothing to read
  const std::string path = std::string(pref) + "gamecontrollerdb.txt";
  SDL_free(pref);
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return;  // the file is optional
  if (SDL_GameControllerAddMappingsFromRW(rw, 1) < 0)
    input_detail::warnOnce("mappings",
                           "input: cannot read pad mappings from " + path + ": " + SDL_GetError());
}

bool isXbox(SDL_GameController* gc) {
  const SDL_GameControllerType t = SDL_GameControllerGetType(gc);
  return t == SDL_CONTROLLER_TYPE_XBOX360 || t == SDL_CONTROLLER_TYPE_XBOXONE;
}

// A stick pushed further than this (of 32767) holds that direction; less is the dead zone.
constexpr int kStickThreshold = 16000;

// The directions of one axis of the left stick, the one toward lower values first (left, up:
// SDL's y grows downward).
struct StickAxis {
  SDL_GameControllerAxis axis;
  PadButton toward;  // toward negative values
  PadButton away;    // toward positive values
};
constexpr StickAxis kStickAxes[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, PadButton::LeftStickLeft, PadButton::LeftStickRight},
    {SDL_CONTROLLER_AXIS_LEFTY, PadButton::LeftStickUp, PadButton::LeftStickDown},
};

// Sets the two directions of an axis from its value; a release goes before a press, so a stick
// flicked across in one event leaves one direction before it takes the other.
void setStickAxis(InputDevices& devices, int padId, const StickAxis& a, int value) {
  const bool toward = value < -kStickThreshold;
  const bool away = value > kStickThreshold;
  if (!toward) devices.setPadButton(padId, a.toward, false);
  if (!away) devices.setPadButton(padId, a.away, false);
  if (toward) devices.setPadButton(padId, a.toward, true);
  if (away) devices.setPadButton(padId, a.away, true);
}

}  // namespace

SdlInput::SdlInput(bool userMappings) {
  // Buttons by position (south jumps) on every pad, also on pads that print A on the east.
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    input_detail::warnOnce("sdl-init", std::string("input: SDL could not start (") + SDL_GetError() +
                                           "); only scripted keyboard input works");
    return;
  }
  ok_ = true;
  if (userMappings) loadUserMappings();
  // Pads already plugged in arrive as "added" events at the first pump.
}

SdlInput::~SdlInput() {
  if (!ok_) return;
  for (auto& [id, gc] : controllers_) SDL_GameControllerClose(gc);
  controllers_.clear();
  unplugScriptedPad();
  SDL_QuitSubSystem(kSubsystems);
}

void SdlInput::pump(InputDevices& devices) {
  if (!ok_) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    handle(e, devices);
    if (listeners_.empty()) continue;
    // A listener may add or remove listeners: deliver to those present now, skipping removed.
    const auto snapshot = listeners_;
    for (const auto& [id, fn] : snapshot) {
      const bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                          [id = id](const auto& l) { return l.first == id; });
      if (stillThere) (*fn)(e);
    }
  }
}

bool SdlInput::fromPlayer(const SDL_Event& e) const {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return true;
    case SDL_CONTROLLERDEVICEADDED:
      return scriptedId_ < 0 || SDL_JoystickGetDeviceInstanceID(e.cdevice.which) != scriptedId_;
    case SDL_CONTROLLERDEVICEREMOVED:
      return e.cdevice.which != scriptedId_ && e.cdevice.which != unpluggedId_;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      return e.cbutton.which != scriptedId_;
    case SDL_CONTROLLERAXISMOTION:
      return e.caxis.which != scriptedId_;
    default:
      return false;
  }
}

void SdlInput::handle(const SDL_Event& e, InputDevices& devices) {
  if (onlyScripted_ && fromPlayer(e)) return;
  switch (e.type) {
    case SDL_KEYDOWN:
      if (e.key.repeat == 0) devices.setKey(static_cast<Key>(e.key.keysym.scancode), true);
      break;
    case SDL_KEYUP:
      devices.setKey(static_cast<Key>(e.key.keysym.scancode), false);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      open(e.cdevice.which, devices);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      close(e.cdevice.which, devices);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (e.cbutton.button < kSdlPadButtonCount)
        devices.setPadButton(e.cbutton.which, static_cast<PadButton>(e.cbutton.button),
                             e.cbutton.state == SDL_PRESSED);
      break;
    case SDL_CONTROLLERAXISMOTION:
      for (const StickAxis& a : kStickAxes)
        if (e.caxis.axis == a.axis) setStickAxis(devices, e.caxis.which, a, e.caxis.value);
      break;
    default:
      break;
  }
}

void SdlInput::open(int deviceIndex, InputDevices& devices) {
  SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
  if (!gc) {
    input_detail::warnOnce("pad-open-" + std::to_string(deviceIndex),
                           std::string("input: a game pad could not be opened: ") + SDL_GetError());
    return;
  }
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
  for (const auto& c : controllers_)
    if (c.first == id) {
      SDL_GameControllerClose(gc);  // a second "added" for a pad we have: drop the extra handle
      return;
    }
  controllers_.emplace_back(id, gc);
  const char* name = SDL_GameControllerName(gc);
  devices.addPad(id, isXbox(gc), name ? name : "game pad");
  // A button may already be down (held while plugging in, or set before the pad was opened).
  for (int b = 0; b < kSdlPadButtonCount; ++b)
    if (SDL_GameControllerGetButton(gc, static_cast<SDL_GameControllerButton>(b)))
      devices.setPadButton(id, static_cast<PadButton>(b), true);
  for (const StickAxis& a : kStickAxes) setStickAxis(devices, id, a, SDL_GameControllerGetAxis(gc, a.axis));
}

void SdlInput::close(SDL_JoystickID id, InputDevices& devices) {
  const auto it =
      std::find_if(controllers_.begin(), controllers_.end(), [id](const auto& c) { return c.first == id; });
  if (it == controllers_.end()) return;
  SDL_GameController* gc = it->second;
  controllers_.erase(it);
  devices.removePad(id);  // releases whatever it still held
  SDL_GameControllerClose(gc);
}

bool SdlInput::setScriptedButton(PadButton button, bool down) {
  if (!ok_) return false;
  if (!scripted_) {
    const VirtualController pad =
        openVirtualController("Snare scripted pad", kScriptedVendor, kScriptedProduct);
    if (!pad.joystick) {
      input_detail::warnOnce("scripted-pad",
                             std::string(pad.attached ? "input: cannot open the scripted pad: "
                                                      : "input: cannot attach the scripted pad: ") +
                                 pad.sdlError);
      return false;
    }
    scripted_ = pad.joystick;
    scriptedId_ = SDL_JoystickInstanceID(scripted_);
  }
  if (isStickDirection(button)) return setScriptedStick(button, down);
  // With every button in the mask, SDL's mapping of the virtual pad puts controller button n on
  // joystick button n.
  return SDL_JoystickSetVirtualButton(scripted_, static_cast<int>(button),
                                      down ? SDL_PRESSED : SDL_RELEASED) == 0;
}

bool SdlInput::setScriptedStick(PadButton direction, bool down) {
  scriptedStick_[static_cast<std::size_t>(direction) - kSdlPadButtonCount] = down;
  const auto held = [this](PadButton b) {
    return scriptedStick_[static_cast<std::size_t>(b) - kSdlPadButtonCount];
  };
  for (const StickAxis& a : kStickAxes) {
    if (direction != a.toward && direction != a.away) continue;
    // All the way over, as a thumb pushes it; both ways at once cancel out to the middle.
    const int value =
        (held(a.away) ? SDL_JOYSTICK_AXIS_MAX : 0) + (held(a.toward) ? SDL_JOYSTICK_AXIS_MIN : 0);
    // With every axis in the mask, controller axis n is joystick axis n, as for the buttons.
    return SDL_JoystickSetVirtualAxis(scripted_, static_cast<int>(a.axis), static_cast<Sint16>(value)) == 0;
  }
  return false;
}

void SdlInput::unplugScriptedPad() {
  if (!scripted_) return;
  SDL_JoystickClose(scripted_);
  scripted_ = nullptr;
  scriptedStick_ = {};
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == scriptedId_) {
      SDL_JoystickDetachVirtual(i);
      break;
    }
  unpluggedId_ = scriptedId_;
  scriptedId_ = -1;
}

int SdlInput::addListener(Listener listener) {
  const int id = nextListener_++;
  listeners_.emplace_back(id, std::make_shared<Listener>(std::move(listener)));
  return id;
}

void SdlInput::removeListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

}  // namespace engine
