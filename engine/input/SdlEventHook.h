#pragma once
// Engine-private: a way for other engine modules (the window: quit, resize, F11; the UI: the
// mouse) to see SDL's raw events. The input system is the one place that polls SDL's queue;
// it hands every event to these listeners after it has updated the device layer and sent the
// action notifications that event causes. Game code never includes this header.

#include <SDL2/SDL_events.h>

#include <functional>

namespace engine {

class InputSystem;

class SdlEventHook {
 public:
  using Listener = std::function<void(const SDL_Event&)>;

  /// Calls `listener` with every SDL event the input system polls from now on, in order.
  /// Returns an id for remove(); -1 when SDL did not start (there will be no events).
  static int add(InputSystem& input, Listener listener);
  /// Stops a listener; safe to call from inside a listener.
  static void remove(InputSystem& input, int id);
};

}  // namespace engine
