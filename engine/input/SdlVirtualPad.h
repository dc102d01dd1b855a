#pragma once
// Engine-private: a developer's stand-in for a real game pad in a window run. It attaches an SDL
// virtual game controller (an Xbox 360 pad to SDL, so SDL's own mapping and type apply) and sets
// its buttons and axes, so the game hears it through the same added, button, axis and removed
// events as a real pad. It keeps SDL's joystick and game-controller subsystems started while it
// lives, whatever else stops them first. Game code never includes this header.

#include <string>

#include "engine/input/InputControls.h"

struct _SDL_Joystick;

namespace engine {

class SdlVirtualPad {
 public:
  /// The axes in SDL's game-controller order.
  enum class Axis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

  SdlVirtualPad();
  /// Pulls the pad out and stops the subsystems it started.
  ~SdlVirtualPad();
  SdlVirtualPad(const SdlVirtualPad&) = delete;
  SdlVirtualPad& operator=(const SdlVirtualPad&) = delete;

  /// Plugs the pad in with everything at rest (SDL reports it added at the next poll). False,
  /// with why in `error`, when SDL cannot make it. Plugging in a plugged pad does nothing.
  bool plug(std::string& error);
  /// Pulls the pad out (SDL reports it removed at the next poll); nothing when it is out.
  void unplug();
  bool plugged() const { return joystick_ != nullptr; }
  /// Sets a button (one of SDL's, not a stick direction) of the plugged pad; false when out.
  bool setButton(PadButton button, bool down);
  /// Sets an axis (-32768 to 32767; the triggers 0 to 32767) of the plugged pad; false when out.
  bool setAxis(Axis axis, int value);

 private:
  bool started_ = false;
  _SDL_Joystick* joystick_ = nullptr;
  int instanceId_ = -1;
};

}  // namespace engine
