#pragma once
// A diagnostic for engine fixtures of the tweening facility. At Start it plays a move of its
// object to `moveTo` and a fade of its own alpha to `fadeTo`, and builds a timeline that runs a
// callback at each time in `callbacks` (and, when `timelineMoveAt` is 0 or more, begins a second
// move at that time, which then wins over the first). Each callback and each completion is
// traced as "probe" {name, event, at, x, y, alpha}; `at` is the callback's timeline time (0 for a
// completion), x and y are left out once the object is gone.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Fadable.h"

namespace engine {

class TweenProbe : public Component, public Fadable {
 public:
  /// Target of the first move, world units.
  Vec3 moveTo{0, 0, 0};
  /// Duration of each move, game seconds.
  float moveSeconds = 1.0f;
  /// Easing of the moves.
  Ease ease = Ease::OutQuad;
  /// Target alpha of the fade, 0 to 1.
  float fadeTo = 0.0f;
  /// Duration of the fade, game seconds.
  float fadeSeconds = 1.0f;
  /// Timeline times (seconds) at which a callback traces.
  std::vector<float> callbacks;
  /// Timeline time (seconds) of the second move; negative for none.
  float timelineMoveAt = -1.0f;
  /// Target of the second move, world units.
  Vec3 timelineMoveTo{0, 0, 0};

  float alpha() const override { return alpha_; }
  void setAlpha(float alpha) override { alpha_ = alpha; }

 protected:
  void start() override;

 private:
  void report(std::string_view event, float at);

  float alpha_ = 1.0f;
  std::string name_;  // kept, so callbacks after the object is gone still say whose they are
};

}  // namespace engine
