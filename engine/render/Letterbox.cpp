/*
 * Fits the logical picture centred into a window, preferring a whole scale, and converts points
 * between window and logical pixels.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vec2 Letterbox::toLogical(Vec2 window) const {
  if (scale <= 0) return {};
  return {(window.x - static_cast<float>(x)) / scale, (window.y - static_cast<float>(y)) / scale};
}

Vec2 Letterbox::toWindow(Vec2 logical) const {
  return {static_cast<float>(x) + logical.x * scale, static_cast<float>(y) + logical.y * scale};
}

Letterbox computeLetterbox(int windowW, int windowH, int logicalW, int logicalH) {
  Letterbox box;
  if (windowW <= 0 || windowH <= 0 || logicalW <= 0 || logicalH <= 0) return box;
  const float fit = std::min(static_cast<float>(windowW) / static_cast<float>(logicalW),
                             static_cast<float>(windowH) / static_cast<float>(logicalH));
  // The small addend keeps a fit that rounding left just under a whole number from losing a full
  // step.
  const float whole = std::floor(fit + 1e-4f);
  float scale = fit;
  // A 1366 x 768 window fits 2.133 times; 2 / 2.133 is 0.94, so scale 2 is used. At 800 x 450, 1 /
  // 1.25 is 0.8, so 1.25 stays.
  if (whole >= 1.0f && whole / fit >= kWholeScaleMinShare) {
    scale = whole;
    box.whole = true;
  }
  box.scale = scale;
  box.w = std::min(windowW, static_cast<int>(std::lround(static_cast<float>(logicalW) * scale)));
  box.h = std::min(windowH, static_cast<int>(std::lround(static_cast<float>(logicalH) * scale)));
  box.x = (windowW - box.w) / 2;
  box.y = (windowH - box.h) / 2;
  return box;
}

}  // namespace engine
