/*
 * Feeds a parsed script to the virtual pad at the start of each frame. The first call plugs the
 * pad in before it plays anything, so events of frame 0 find it there; next_ then moves through
 * the script once and never goes back.
 */
#include "engine/app/VirtualPadPlayer.h"

#include <string>

#include "engine/core/Engine.h"

namespace engine {

VirtualPadPlayer::VirtualPadPlayer(VirtualPadScript script) : script_(std::move(script)) {}

void VirtualPadPlayer::plug(Engine& engine) {
  std::string error;
  if (!pad_.plug(error)) engine.log().warn("--virtual-pad: " + error);
}

void VirtualPadPlayer::frameBegin(Engine& engine) {
  if (!started_) {
    started_ = true;
    plug(engine);
  }
  const auto& events = script_.events();
  // Using <= also plays events whose frame has already passed, in script order. An event counts as
  // played even when the pad refuses it, so it warns once and isn't retried.
  while (next_ < events.size() && events[next_].frame <= engine.time().frame) {
    const VirtualPadEvent& ev = events[next_++];
    switch (ev.kind) {
      case VirtualPadEvent::Kind::Button:
      case VirtualPadEvent::Kind::Axis: {
        const bool ok = ev.kind == VirtualPadEvent::Kind::Button ? pad_.setButton(ev.button, ev.value != 0)
                                                                 : pad_.setAxis(ev.axis, ev.value);
        if (!ok)
          engine.log().warn(
              "--virtual-pad: line " + std::to_string(ev.line) +
              (pad_.plugged() ? ": SDL did not take it" : ": the pad is pulled out, so it does nothing"));
        break;
      }
      case VirtualPadEvent::Kind::Plug:
        plug(engine);
        break;
      case VirtualPadEvent::Kind::Unplug:
        pad_.unplug();
        break;
    }
  }
}

}  // namespace engine
