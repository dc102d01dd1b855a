#include "engine/input/SdlVirtualPad.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace engine {

namespace {
constexpr Uint32 kSubsystems = SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER;
// An Xbox 360 pad's ids, so SDL maps it and types it as one.
constexpr Uint16 kVendor = 0x045e;
constexpr Uint16 kProduct = 0x028e;
}  // namespace

SdlVirtualPad::SdlVirtualPad() : started_(SDL_InitSubSystem(kSubsystems) == 0) {}

SdlVirtualPad::~SdlVirtualPad() {
  unplug();
  if (started_) SDL_QuitSubSystem(kSubsystems);
}

bool SdlVirtualPad::plug(std::string& error) {
  if (joystick_) return true;
  if (!started_) {
    error = std::string("SDL's game pads could not start: ") + SDL_GetError();
    return false;
  }
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.vendor_id = kVendor;
  desc.product_id = kProduct;
  // Every button and axis in the masks: SDL's mapping then puts controller button (axis) n on
  // joystick button (axis) n.
  desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1u;
  desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1u;
  desc.name = "Snare virtual pad";
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index < 0) {
    error = std::string("cannot attach a virtual pad: ") + SDL_GetError();
    return false;
  }
  joystick_ = SDL_JoystickOpen(index);
  if (!joystick_) {
    error = std::string("cannot open the virtual pad: ") + SDL_GetError();
    SDL_JoystickDetachVirtual(index);
    return false;
  }
  instanceId_ = SDL_JoystickInstanceID(joystick_);
  return true;
}

void SdlVirtualPad::unplug() {
  if (!joystick_) return;
  SDL_JoystickClose(joystick_);
  joystick_ = nullptr;
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == instanceId_) {
      SDL_JoystickDetachVirtual(i);
      break;
    }
  instanceId_ = -1;
}

bool SdlVirtualPad::setButton(PadButton button, bool down) {
  if (!joystick_ || static_cast<int>(button) >= kSdlPadButtonCount) return false;
  return SDL_JoystickSetVirtualButton(joystick_, static_cast<int>(button),
                                      down ? SDL_PRESSED : SDL_RELEASED) == 0;
}

bool SdlVirtualPad::setAxis(Axis axis, int value) {
  if (!joystick_) return false;
  const int v =
      std::clamp(value, static_cast<int>(SDL_JOYSTICK_AXIS_MIN), static_cast<int>(SDL_JOYSTICK_AXIS_MAX));
  return SDL_JoystickSetVirtualAxis(joystick_, static_cast<int>(axis), static_cast<Sint16>(v)) == 0;
}

}  // namespace engine
