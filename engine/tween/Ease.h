#pragma once
// How a tween's progress through its time maps to progress toward its target.

namespace engine {

enum class Ease {
  Linear,   ///< constant speed from start to target
  OutQuad,  ///< quadratic ease-out: fast start, slowing to rest at the target (the default)
};

/// Progress toward the target (0 to 1) when `fraction` (0 to 1) of the tween's time has passed.
constexpr float easeValue(Ease ease, float fraction) {
  switch (ease) {
    case Ease::Linear:
      return fraction;
    case Ease::OutQuad:
      return fraction * (2.0f - fraction);
  }
  return fraction;
}

}  // namespace engine
