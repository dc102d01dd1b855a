#pragma once
// Where the game's 640 x 360 logical picture sits in a window of any size. Pixel art wants whole
// scale factors (every logical pixel the same number of window pixels); a window that is close
// to a whole multiple gets one with thin black bars, while a window far from one (800 x 450 is
// 1.25 times the picture) is filled by a fractional scale rather than shrunk to a small whole one.

#include "engine/core/Math.h"

namespace engine {

/// Logical picture size in pixels: one stage view of 26.67 x 15 world units at 24 pixels a unit.
inline constexpr int kLogicalWidth = 640;
inline constexpr int kLogicalHeight = 360;

struct Letterbox {
  int x = 0;           ///< left edge of the picture in the window, window pixels
  int y = 0;           ///< top edge of the picture in the window, window pixels
  int w = 0;           ///< picture width, window pixels
  int h = 0;           ///< picture height, window pixels
  float scale = 0;     ///< window pixels per logical pixel (0 for an empty window)
  bool whole = false;  ///< the scale is a whole number

  /// A window point (pixels) in logical pixels of the picture (may lie outside 0..640, 0..360).
  Vec2 toLogical(Vec2 window) const;
  /// A logical point in window pixels.
  Vec2 toWindow(Vec2 logical) const;
};

/// The largest whole factor is used when it keeps at least this share of the best fitting
/// (fractional) size; below one whole factor the picture is scaled down by a fraction.
inline constexpr float kWholeScaleMinShare = 0.85f;

/// The picture's place in a window of `windowW` x `windowH` pixels.
Letterbox computeLetterbox(int windowW, int windowH, int logicalW = kLogicalWidth,
                           int logicalH = kLogicalHeight);

}  // namespace engine
