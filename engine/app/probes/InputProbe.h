#pragma once
// A diagnostic for engine fixtures: makes a run's trace depend on its input without game code.
// In every frame in which a control went down, or the set of held controls changed, it traces
// "probe" {name, held, pressed}: the held controls and those that went down this frame, by
// their script names ("d pad/buttonSouth"), so a tap within one frame shows too.

#include <string>

#include "engine/core/Component.h"

namespace engine {

class InputProbe : public Component {
 protected:
  void update() override;

 private:
  std::string lastHeld_;
};

}  // namespace engine
