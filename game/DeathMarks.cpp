/*
 * Collects deaths and draws them as crosses over a legend. add() keeps two views of the same data,
 * the places in marks and the sorted totals in counts; draw() then paints back to front: legend,
 * outlines, crosses. Sizes are given in logical pixels and multiplied by the view's scale, so the
 * marks grow with the picture.
 */
#include "game/DeathMarks.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr engine::Rgba kOutline{0.05f, 0.02f, 0.05f, 1.0f};
constexpr engine::Rgba kPanel{0.0f, 0.0f, 0.0f, 0.72f};
constexpr engine::Rgba kCaptionColour{1.0f, 0.92f, 0.55f, 1.0f};
constexpr engine::Rgba kLineColour{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kStroke = 2.0f;  // the cross's stroke, logical pixels
constexpr float kBorder = 1.0f;  // its dark outline on each side
constexpr float kTextHeight = 11.0f;
constexpr float kPadding = 5.0f;
constexpr float kMargin = 6.0f;

}  // namespace

// Finds the killer by a linear search on its exact name; a new one starts at 1.
void DeathMarks::add(engine::Vec2 at, const std::string& killer) {
  marks.push_back(at);
  auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == killer; });
  if (it == counts.end())
    counts.emplace_back(killer, 1);
  else
    ++it->second;
  // Deaths by Spike, Saw, Saw and Apple give Saw 2, Apple 1, Spike 1: the equal counts go by name.
  std::stable_sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second > b.second : a.first < b.first;
  });
}

void DeathMarks::draw(engine::DrawContext& dc) {
  const engine::WorldView& view = dc.view();
  // A view without a positive scale is drawn at 1, which also keeps the step of the stroke loops
  // above zero; a zero step would never end them.
  const float scale = view.box.scale > 0 ? view.box.scale : 1.0f;
  // The legend goes under the marks, so no death is hidden behind it.
  drawLegend(dc, scale);
  // All outlines first, so a cross that overlaps another stays whole on top of its outline.
  for (int pass = 0; pass < 2; ++pass)
    for (const engine::Vec2 at : marks) {
      const engine::Vec2 c = view.toWindow(at);
      if (pass == 0) {
        // At scale 1 the outline reaches 7 pixels from the centre with squares 4 wide, one more on
        // each side than the cross's own 2.
        const float r = (kMarkRadius + kBorder) * scale;
        const float side = (kStroke + 2 * kBorder) * scale;
        for (float t = -r; t <= r; t += 0.5f * scale) {
          dc.rect({c.x + t - side / 2, c.y + t - side / 2}, {side, side}, kOutline);
          dc.rect({c.x + t - side / 2, c.y - t - side / 2}, {side, side}, kOutline);
        }
      } else {
        drawCross(dc, c, scale);
      }
    }
}

void DeathMarks::drawCross(engine::DrawContext& dc, engine::Vec2 c, float scale) {
  const float r = kMarkRadius * scale;
  const float side = kStroke * scale;
  // The diagonals are built from overlapping upright squares half a logical pixel apart: at scale
  // 1, t runs from -6 to 6, which makes 25 squares per diagonal.
  for (float t = -r; t <= r; t += 0.5f * scale) {
    dc.rect({c.x + t - side / 2, c.y + t - side / 2}, {side, side}, kMarkColour);
    dc.rect({c.x + t - side / 2, c.y - t - side / 2}, {side, side}, kMarkColour);
  }
}

// Measures every line before drawing, because the panel needs its full size and has to be painted
// before the text on it.
void DeathMarks::drawLegend(engine::DrawContext& dc, float scale) {
  if (caption.empty() && counts.empty()) return;
  std::vector<std::string> lines;
  if (!caption.empty()) lines.push_back(caption);
  for (const auto& [name, n] : counts) lines.push_back(name + ": " + std::to_string(n));
  const float height = kTextHeight * scale;
  const float lineStep = std::round(height * 1.25f);
  float width = 0;
  // The font must match the one used for drawing below, or the bold caption could overrun the
  // panel.
  for (std::size_t i = 0; i < lines.size(); ++i)
    width =
        std::max(width, dc.measureText(lines[i], i == 0 && !caption.empty() ? "bold" : "default", height).x);
  const engine::WorldView& view = dc.view();
  const float pad = kPadding * scale;
  // The last line needs no gap after it. At scale 1 three lines of height 11 and step 14 take 42 +
  // 10 - 3 = 49 pixels.
  const engine::Vec2 size{width + 2 * pad,
                          lineStep * static_cast<float>(lines.size()) + 2 * pad - (lineStep - height)};
  // Bottom-left of the picture: the game's own overlay keeps to the top.
  const engine::Vec2 topLeft{static_cast<float>(view.box.x) + kMargin * scale,
                             static_cast<float>(view.box.y + view.box.h) - kMargin * scale - size.y};
  dc.rect(topLeft, size, kPanel);
  float y = topLeft.y + pad;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool isCaption = i == 0 && !caption.empty();
    dc.text(lines[i], isCaption ? "bold" : "default", height, {topLeft.x + pad, y}, engine::TextAlign::Left,
            isCaption ? kCaptionColour : kLineColour);
    y += lineStep;
  }
}
