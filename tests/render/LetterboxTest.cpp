// Where the 640 x 360 picture sits in windows of many sizes.
#include <gtest/gtest.h>

#include "engine/render/Letterbox.h"

using namespace engine;

namespace {

TEST(Letterbox, WholeFactorsWhereTheWindowAllowsFractionsElsewhere) {
  struct Row {
    int winW, winH;
    float scale;
    bool whole;
    int x, y, w, h;
  };
  const Row rows[] = {
      {640, 360, 1, true, 0, 0, 640, 360},
      {1280, 720, 2, true, 0, 0, 1280, 720},
      {1920, 1080, 3, true, 0, 0, 1920, 1080},
      {2560, 1440, 4, true, 0, 0, 2560, 1440},
      {3840, 2160, 6, true, 0, 0, 3840, 2160},
      {800, 450, 1.25f, false, 0, 0, 800, 450},   // filled by a fraction, not shrunk to 1x
      {480, 270, 0.75f, false, 0, 0, 480, 270},   // smaller than the picture
      {1366, 768, 2, true, 43, 24, 1280, 720},    // near 2x: whole, thin bars
      {1920, 1200, 3, true, 0, 60, 1920, 1080},   // taller: bars above and below
      {2560, 1080, 3, true, 320, 0, 1920, 1080},  // wider: bars at the sides
      {1000, 1000, 1.5625f, false, 0, 218, 1000, 563},
      {0, 0, 0, false, 0, 0, 0, 0},  // a window with no size draws nothing
  };
  for (const Row& r : rows) {
    const Letterbox b = computeLetterbox(r.winW, r.winH);
    const std::string at = std::to_string(r.winW) + "x" + std::to_string(r.winH);
    EXPECT_FLOAT_EQ(b.scale, r.scale) << at;
    EXPECT_EQ(b.whole, r.whole) << at;
    EXPECT_EQ(b.x, r.x) << at;
    EXPECT_EQ(b.y, r.y) << at;
    EXPECT_EQ(b.w, r.w) << at;
    EXPECT_EQ(b.h, r.h) << at;
  }
}

TEST(Letterbox, WindowPointsMapIntoThePicture) {
  const Letterbox b = computeLetterbox(1366, 768);
  const Vec2 centre = b.toLogical({683, 384});
  EXPECT_FLOAT_EQ(centre.x, 320);
  EXPECT_FLOAT_EQ(centre.y, 180);
  const Vec2 corner = b.toLogical({43, 24});
  EXPECT_FLOAT_EQ(corner.x, 0);
  EXPECT_FLOAT_EQ(corner.y, 0);
  const Vec2 back = b.toWindow({640, 360});
  EXPECT_FLOAT_EQ(back.x, 1323);
  EXPECT_FLOAT_EQ(back.y, 744);
}

}  // namespace
