#pragma once
// The marks of a death map (tools/deathmap): a red cross with a dark outline at every place the
// Kid died, projected through the camera's own view so it sits where the Kid stood on screen,
// and a legend panel with the stage's caption and one "killer: count" line per trap, most
// deaths first, under the marks. It draws on top of the world; the tool adds it to a stage's
// first frame.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Drawable.h"

class DeathMarks : public engine::Drawable {
 public:
  /// World positions of the deaths.
  std::vector<engine::Vec2> marks;
  /// The legend's first line ("Stage 1: 3 deaths in 2 runs"); no panel when it and `counts` are empty.
  std::string caption;
  /// The legend's lines: a killer's name and how many deaths it caused, in the order given.
  std::vector<std::pair<std::string, int>> counts;

  /// The cross's colour; nothing else on a map uses it, so a mark can be found by it.
  static constexpr engine::Rgba kMarkColour{1.0f, 0.12f, 0.12f, 1.0f};
  /// Half the length of a cross's arm, logical pixels.
  static constexpr float kMarkRadius = 6.0f;

  DeathMarks() { sortingOrder = 1 << 20; }

  /// Adds a death: its place is marked and its killer counted (the legend is kept most first,
  /// then by name).
  void add(engine::Vec2 at, const std::string& killer);

  void draw(engine::DrawContext& dc) override;

 private:
  void drawCross(engine::DrawContext& dc, engine::Vec2 centre, float scale);
  void drawLegend(engine::DrawContext& dc, float scale);
};
