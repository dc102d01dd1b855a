/*
 * Passes listener registration through to the SdlInput inside an input system, which it reaches as
 * a friend.
 */
#include "engine/input/SdlEventHook.h"

#include "engine/input/InputSystem.h"
#include "engine/input/SdlInput.h"

namespace engine {

int SdlEventHook::add(InputSystem& input, Listener listener) {
  // pump() polls nothing when SDL did not start, so the listener would never be called.
  if (!input.sdl_->ok()) return -1;
  return input.sdl_->addListener(std::move(listener));
}

void SdlEventHook::remove(InputSystem& input, int id) { input.sdl_->removeListener(id); }

}  // namespace engine
