#pragma once
// Engine-private: an SDL virtual joystick made to pass for a game pad (the virtual pad of a
// window run, the scripted pad of a headless one, a test's own pad). Game code never includes
// this header.

#include <cstdint>
#include <string>

struct _SDL_Joystick;

namespace engine {

/// What openVirtualController made, or where it stopped.
struct VirtualController {
  _SDL_Joystick* joystick = nullptr;  // open, or nullptr when it failed
  bool attached = false;              // on failure: SDL attached it, but could not open it
  int deviceIndex = -1;               // where SDL attached it, as it stood then
  std::string sdlError;               // on failure: SDL's reason
};

/// Attaches and opens a virtual game controller named `name` with the USB ids given (those of a
/// pad SDL knows give its mapping and type). Every button and axis is in its masks, so SDL's
/// mapping puts controller button (axis) n on joystick button (axis) n. A joystick attached
/// but not opened is detached again.
VirtualController openVirtualController(const char* name, std::uint16_t vendor, std::uint16_t product);

}  // namespace engine
