/*
 * Drives one virtual pad: the constructor starts the SDL subsystems, plug() attaches and opens the
 * joystick, the setters change its state and unplug() detaches it. A non-null joystick_ is what
 * marks the pad as plugged in, and plug(), unplug() and both setters test it before doing anything
 * else. The setters send nothing to the game themselves; the changes come out as SDL events.
 */
#include "engine/input/SdlVirtualPad.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/input/SdlVirtualController.h"

namespace engine {

namespace {
constexpr Uint32 kSubsystems = SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER;
// An Xbox 360 pad's ids, so SDL maps it and types it as one.
constexpr Uint16 kVendor = 0x045e;
constexpr Uint16 kProduct = 0x028e;
}  // namespace

SdlVirtualPad::SdlVirtualPad() : started_(SDL_InitSubSystem(kSubsystems) == 0) {}

SdlVirtualPad::~SdlVirtualPad() {
  // Must come before the subsystems stop, because detaching needs them. SDL counts starts per
  // subsystem, so the quit below gives up only this object's own.
  unplug();
  if (started_) SDL_QuitSubSystem(kSubsystems);
}

bool SdlVirtualPad::plug(std::string& error) {
  if (joystick_) return true;
  if (!started_) {
    error = std::string("SDL's game pads could not start: ") + SDL_GetError();
    return false;
  }
  // SDL's mapping puts controller button (axis) n on joystick button (axis) n.
  const VirtualController pad = openVirtualController("Snare virtual pad", kVendor, kProduct);
  if (!pad.joystick) {
    error = std::string(pad.attached ? "cannot open the virtual pad: " : "cannot attach a virtual pad: ") +
            pad.sdlError;
    return false;
  }
  joystick_ = pad.joystick;
  instanceId_ = SDL_JoystickInstanceID(joystick_);
  return true;
}

void SdlVirtualPad::unplug() {
  if (!joystick_) return;
  SDL_JoystickClose(joystick_);
  joystick_ = nullptr;
  // Device indices shift as pads come and go, so the pad is found again by its instance id, which
  // stays the same.
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == instanceId_) {
      SDL_JoystickDetachVirtual(i);
      break;
    }
  instanceId_ = -1;
}

bool SdlVirtualPad::setButton(PadButton button, bool down) {
  // Stick directions are numbered from kSdlPadButtonCount up and have no SDL button behind them.
  if (!joystick_ || static_cast<int>(button) >= kSdlPadButtonCount) return false;
  return SDL_JoystickSetVirtualButton(joystick_, static_cast<int>(button),
                                      down ? SDL_PRESSED : SDL_RELEASED) == 0;
}

bool SdlVirtualPad::setAxis(Axis axis, int value) {
  if (!joystick_) return false;
  // Clamped before narrowing to Sint16: 40000 becomes 32767 instead of wrapping to -25536.
  const int v =
      std::clamp(value, static_cast<int>(SDL_JOYSTICK_AXIS_MIN), static_cast<int>(SDL_JOYSTICK_AXIS_MAX));
  return SDL_JoystickSetVirtualAxis(joystick_, static_cast<int>(axis), static_cast<Sint16>(v)) == 0;
}

}  // namespace engine
