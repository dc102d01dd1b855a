// Where interface pieces sit: anchors in the parent's rectangle, pivots, offsets, nesting.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

TEST(UiLayout, AnchorsPivotsAndOffsetsInTheParentsRectangle) {
  struct Row {
    Vec2 anchor, pivot, position, size;
    UiRect expected;  // in the whole 640 x 360 picture
  };
  // Each axis is anchor * parent size + position - pivot * own size, with y growing downwards. For
  // the right edge, x = 640 - 12 - 200 = 428 and y = 180 - 10 - 130 = 40.
  const Row rows[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 30}, {270, 165, 100, 30}},  // centred
      {{0, 0}, {0, 0}, {10, 10}, {108, 14}, {10, 10, 108, 14}},              // top-left corner
      {{1, 1}, {1, 1}, {-5, -5}, {50, 20}, {585, 335, 50, 20}},              // bottom-right corner
      {{1, 0.5f}, {1, 0.5f}, {-12, -10}, {200, 260}, {428, 40, 200, 260}},   // right edge
  };
  for (const Row& r : rows) {
    Image e;
    e.anchor = r.anchor;
    e.pivot = r.pivot;
    e.position = r.position;
    e.size = r.size;
    // The parent's rectangle is handed in directly, so these rows need neither an engine nor a
    // canvas.
    const UiRect got = e.layout({0, 0, 640, 360});
    EXPECT_FLOAT_EQ(got.x, r.expected.x);
    EXPECT_FLOAT_EQ(got.y, r.expected.y);
    EXPECT_FLOAT_EQ(got.w, r.expected.w);
    EXPECT_FLOAT_EQ(got.h, r.expected.h);
  }
}

TEST(UiLayout, ChildrenHangInTheirParentPieceAndPlainObjectsPassItOn) {
  Engine engine;
  Text* label = nullptr;
  engine.loadSceneNow(
      [&](Scene& s) {
        Object& canvas = s.createObject("canvas");
        canvas.addComponent<Canvas>();
        Object& panel = s.createObject("panel", &canvas);
        auto& bg = panel.addComponent<Image>();
        bg.anchor = bg.pivot = {1, 0};
        bg.size = {200, 100};                             // x 440..640, y 0..100
        Object& group = s.createObject("group", &panel);  // no piece of its own
        Object& text = s.createObject("label", &group);
        label = &text.addComponent<Text>();
        // Hangs the label's bottom-left corner on that of the panel, so the negative y offset
        // below lifts it into the panel.
        label->anchor = label->pivot = {0, 1};
        label->position = {8, -4};
        label->size = {60, 12};
      },
      0);
  // Resolved through the group to the panel: x = 440 + 8 = 448 and y = 100 - 4 - 12 = 84. Measured
  // against the whole picture it would be (8, 344).
  const UiRect r = label->rect();
  EXPECT_FLOAT_EQ(r.x, 448);
  EXPECT_FLOAT_EQ(r.y, 84);
  EXPECT_TRUE(r.contains({450, 90}));
  // The label spans 448 to 508, and x = 508 itself no longer counts, so pieces that touch do not
  // share a point.
  EXPECT_FALSE(r.contains({508, 90}));  // the right edge is outside
}

}  // namespace
