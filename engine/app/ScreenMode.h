#pragma once
// The screen modes the settings offer: six 16:9 resolutions, from 3840 x 2160 down to
// 480 x 270, each full screen or windowed.

#include <array>
#include <optional>

namespace engine {

struct ScreenMode {
  int width = 0;   ///< pixels
  int height = 0;  ///< pixels
  constexpr bool operator==(const ScreenMode&) const = default;
};

/// The modes in the order of the settings list (index 0 is 3840 x 2160).
inline constexpr std::array<ScreenMode, 6> kScreenModes{
    {{3840, 2160}, {2560, 1440}, {1920, 1080}, {1280, 720}, {800, 450}, {480, 270}}};

/// The mode at list index `index`, or nothing for an index outside 0..5.
std::optional<ScreenMode> screenModeAt(int index);
/// True for one of the six modes.
bool isScreenMode(ScreenMode mode);

/// A screen mode with its full-screen flag, as last requested.
struct ScreenRequest {
  ScreenMode mode;
  bool fullScreen = false;
  constexpr bool operator==(const ScreenRequest&) const = default;
};

}  // namespace engine
