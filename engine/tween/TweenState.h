#pragma once
// Inside the tweening facility: one running tween. Game code uses Tween and TweenSpec instead.

#include "engine/core/Math.h"
#include "engine/tween/TweenSpec.h"

namespace engine::detail {

struct TweenState {
  TweenSpec plan;
  Vec3 from;               // start position, read in the first update
  float fromAlpha = 0.0f;  // start alpha, read in the first update
  double elapsed = 0.0;    // game seconds since the first update
  bool begun = false;      // the first update has read the start
  bool playing = true;     // false once completed, abandoned or killed
};

}  // namespace engine::detail
