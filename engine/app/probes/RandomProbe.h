#pragma once
// A diagnostic for engine fixtures: in each of its first `draws` frames it draws one int in
// [intMin, intMax) and one float in [floatMin, floatMax] from the engine's seeded generator and
// traces them as "probe" {name, int, float}. The same seed gives the same lines on every
// platform.

#include "engine/core/Component.h"

namespace engine {

class RandomProbe : public Component {
 public:
  /// Frames in which to draw (one int and one float each).
  int draws = 10;
  /// Bounds of the int draws: min included, max excluded.
  int intMin = 0;
  int intMax = 10;
  /// Bounds of the float draws, both included.
  float floatMin = 0.0f;
  float floatMax = 1.0f;

 protected:
  void update() override;

 private:
  int drawn_ = 0;
};

}  // namespace engine
