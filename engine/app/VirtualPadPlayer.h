#pragma once
// Plays a virtual pad script (--virtual-pad) into an SDL virtual game pad, frame by frame, so pad
// play can be checked in a window as a player would play it: the pad's events go through SDL's
// real controller path into the input system, and a kept recording sees it as a real pad. It
// takes its turn before the input system, so a line acts in its own frame.

#include <cstddef>

#include "engine/app/VirtualPadScript.h"
#include "engine/core/System.h"
#include "engine/input/SdlVirtualPad.h"

namespace engine {

class VirtualPadPlayer : public System {
 public:
  SystemOrder order() const override { return SystemOrder::ScriptPlayer; }
  explicit VirtualPadPlayer(VirtualPadScript script);

  /// Plugs the pad in (at the first frame), then applies the events of the frame.
  void frameBegin(Engine& engine) override;
  /// Events played so far.
  std::size_t played() const { return next_; }

 private:
  void plug(Engine& engine);

  VirtualPadScript script_;
  SdlVirtualPad pad_;
  std::size_t next_ = 0;
  bool started_ = false;
};

}  // namespace engine
