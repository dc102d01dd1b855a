/*
 * Describes a virtual game controller to SDL, attaches it, then opens it; the result records how
 * far that got.
 */
#include "engine/input/SdlVirtualController.h"

#include <SDL2/SDL.h>

namespace engine {

VirtualController openVirtualController(const char* name, std::uint16_t vendor, std::uint16_t product) {
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.vendor_id = vendor;
  desc.product_id = product;
  // One bit per button: (1u << n) - 1 sets bits 0 to n - 1, so n = 3 would give binary 111.
  desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1u;
  desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1u;
  desc.name = name;
  VirtualController out;
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index < 0) {
    out.sdlError = SDL_GetError();
    return out;
  }
  out.attached = true;
  out.deviceIndex = index;
  out.joystick = SDL_JoystickOpen(index);
  if (!out.joystick) {
    // Copied before the detach, since a further SDL call may replace the error text.
    out.sdlError = SDL_GetError();
    SDL_JoystickDetachVirtual(index);
  }
  return out;
}

}  // namespace engine
