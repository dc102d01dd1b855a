#pragma once
// Engine-private: the input system's SDL side. Owns the SDL subsystems it started, the opened
// game controllers and the scripted (virtual) pad, and polls SDL's event queue: the only place
// in the program that does. Game code never includes this header.

#include <SDL2/SDL.h>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/input/InputControls.h"
#include "engine/input/InputDevices.h"

namespace engine {

class SdlInput {
 public:
  using Listener = std::function<void(const SDL_Event&)>;

  /// Starts SDL's events, joystick and game-controller subsystems (no video), and reads the
  /// optional mapping file gamecontrollerdb.txt of the per-user folder.
  explicit SdlInput(bool loadUserMappings);
  /// Closes every pad, removes the scripted pad and stops the subsystems it started.
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  /// Whether SDL started; without it only scripted keyboard input exists.
  bool ok() const { return ok_; }

  /// Polls every pending SDL event: device changes go to `devices`, then each event goes to
  /// the raw listeners.
  void pump(InputDevices& devices);

  /// Sets a button of the scripted pad, attaching it first if needed (an Xbox 360 pad to
  /// SDL, so its mapping and type are SDL's own). A stick direction pushes the pad's left stick
  /// all the way that way, or lets it back. Takes effect at the next pump. False when SDL
  /// cannot make the pad.
  bool setScriptedButton(PadButton button, bool down);
  /// Detaches the scripted pad (SDL then reports it removed at the next pump).
  void unplugScriptedPad();

  /// While on, the keyboard and every pad but the scripted one change nothing in the device
  /// layer (their events still reach the listeners): a watched run takes its input from its file.
  void setOnlyScripted(bool on) { onlyScripted_ = on; }

  /// Adds a raw event listener; returns its id (> 0).
  int addListener(Listener listener);
  /// Removes one; safe while events are being delivered.
  void removeListener(int id);

 private:
  void handle(const SDL_Event& e, InputDevices& devices);
  void open(int deviceIndex, InputDevices& devices);
  void close(SDL_JoystickID id, InputDevices& devices);
  bool setScriptedStick(PadButton direction, bool down);

  bool fromPlayer(const SDL_Event& e) const;

  bool ok_ = false;
  bool onlyScripted_ = false;
  std::vector<std::pair<SDL_JoystickID, SDL_GameController*>> controllers_;
  SDL_Joystick* scripted_ = nullptr;
  SDL_JoystickID scriptedId_ = -1;
  SDL_JoystickID unpluggedId_ = -1;  // the scripted pad's id until SDL has reported it removed
  std::array<bool, kPadButtonCount - kSdlPadButtonCount> scriptedStick_{};  // directions held
  std::vector<std::pair<int, std::shared_ptr<Listener>>> listeners_;
  int nextListener_ = 1;
};

}  // namespace engine
