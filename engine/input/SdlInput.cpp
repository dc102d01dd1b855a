#include "engine/input/SdlInput.h"

#include <algorithm>
#include <string>

#include "engine/input/InputWarnings.h"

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

void SdlInput::handle(const SDL_Event& e, InputDevices& devices) {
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
      if (e.cbutton.button < kPadButtonCount)
        devices.setPadButton(e.cbutton.which, static_cast<PadButton>(e.cbutton.button),
                             e.cbutton.state == SDL_PRESSED);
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
  for (int b = 0; b < kPadButtonCount; ++b)
    if (SDL_GameControllerGetButton(gc, static_cast<SDL_GameControllerButton>(b)))
      devices.setPadButton(id, static_cast<PadButton>(b), true);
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
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.vendor_id = kScriptedVendor;
    desc.product_id = kScriptedProduct;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1u;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1u;
    desc.name = "Snare scripted pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) {
      input_detail::warnOnce("scripted-pad",
                             std::string("input: cannot attach the scripted pad: ") + SDL_GetError());
      return false;
    }
    scripted_ = SDL_JoystickOpen(index);
    if (!scripted_) {
      input_detail::warnOnce("scripted-pad",
                             std::string("input: cannot open the scripted pad: ") + SDL_GetError());
      SDL_JoystickDetachVirtual(index);
      return false;
    }
    scriptedId_ = SDL_JoystickInstanceID(scripted_);
  }
  // With every button in the mask, SDL's mapping of the virtual pad puts controller button n on
  // joystick button n.
  return SDL_JoystickSetVirtualButton(scripted_, static_cast<int>(button),
                                      down ? SDL_PRESSED : SDL_RELEASED) == 0;
}

void SdlInput::unplugScriptedPad() {
  if (!scripted_) return;
  SDL_JoystickClose(scripted_);
  scripted_ = nullptr;
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == scriptedId_) {
      SDL_JoystickDetachVirtual(i);
      break;
    }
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
