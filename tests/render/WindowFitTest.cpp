// Where a windowed mode goes on a desktop: it fits the usable area with its title bar and
// frame, shrunk to the largest size of the same shape when it must, and centred.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Window.h"

namespace {

struct FitCase {
  const char* name;
  int width, height;            // asked for
  int areaW, areaH;             // the usable desktop, at (0, 0)
  engine::WindowBorders frame;  // the window manager's frame
  engine::WindowFit expected;
};

class WindowFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(WindowFit, FitsTheUsableAreaWithItsFrame) {
  const FitCase& c = GetParam();
  const engine::WindowFit fit = engine::fitWindow(c.width, c.height, 0, 0, c.areaW, c.areaH, c.frame);
  EXPECT_EQ(fit.width, c.expected.width);
  EXPECT_EQ(fit.height, c.expected.height);
  EXPECT_EQ(fit.x, c.expected.x);
  EXPECT_EQ(fit.y, c.expected.y);
  // Frame included, the window stays on the desktop.
  EXPECT_GE(fit.x - c.frame.left, 0);
  EXPECT_GE(fit.y - c.frame.top, 0);
  EXPECT_LE(fit.x + fit.width + c.frame.right, c.areaW);
  EXPECT_LE(fit.y + fit.height + c.frame.bottom, c.areaH);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowFit,
    ::testing::Values(
        FitCase{"fits_as_asked", 1280, 720, 1920, 1080, {30, 1, 1, 1}, {1280, 720, 320, 194}},
        // The full-size window with a title bar: the largest 16:9 that fits under it.
        FitCase{"title_bar_on_a_desktop_as_big", 1920, 1080, 1920, 1080, {30, 1, 1, 1}, {1864, 1049, 28, 30}},
        FitCase{"taller_than_the_desktop", 3840, 2160, 1920, 1050, {0, 0, 0, 0}, {1866, 1050, 27, 0}},
        FitCase{"no_frame_known_exact_fit", 1920, 1080, 1920, 1080, {0, 0, 0, 0}, {1920, 1080, 0, 0}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
