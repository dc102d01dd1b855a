#pragma once
// A diagnostic for engine fixtures: traces where its object is, as "probe" {name, x, y}, in
// every frame whose index is a multiple of `every`, after all updates, tweens and routines of
// that frame (so it shows the positions the frame ends with).

#include "engine/core/Component.h"

namespace engine {

class PositionProbe : public Component {
 public:
  /// Frames between two reports (1: every frame; values below 1 count as 1).
  int every = 1;

 protected:
  void lateUpdate() override;
};

}  // namespace engine
