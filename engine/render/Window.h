#pragma once
// The game's one window: resizable, with a settable title, windowed or full screen. Made by the
// program when it runs with a display; headless runs have none.

#include <string>
#include <string_view>

struct SDL_Window;

namespace engine {

/// The frame a window manager draws around a window, pixels on each side.
struct WindowBorders {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
};

/// Where a window of `width` x `height` goes in a usable desktop area (areaX, areaY, areaW x
/// areaH) so that it fits with its `borders`: the same size when it fits, else the largest size
/// of the same shape that does; centred, frame included.
struct WindowFit {
  int width = 0;
  int height = 0;
  int x = 0;  ///< of the window's inside, as SDL places windows
  int y = 0;
};
WindowFit fitWindow(int width, int height, int areaX, int areaY, int areaW, int areaH, WindowBorders borders);

class Window {
 public:
  /// Starts SDL's video (if it has not started) for a window the player sees. Without a
  /// display SDL falls back to drivers that show nothing (offscreen, dummy): unless
  /// SDL_VIDEODRIVER names the driver on purpose (tests, benchmarks), such a driver is refused
  /// and video stopped again. Returns false and says why in `error`.
  static bool startVideo(std::string& error);
  /// Seconds between two refreshes of the first display (1/60 on a 60 Hz screen), or 0 when
  /// video is not started or the display does not say a usable rate (30 to 360 Hz).
  static double refreshSeconds();
  /// SDL's video driver `name` puts windows on a screen (x11, wayland, KMSDRM, android, ...);
  /// false for offscreen, dummy, evdev and names it does not know.
  static bool driverShows(std::string_view name);

  /// Opens a resizable window of `width` x `height` pixels (SDL video must be initialised).
  /// Returns false and says why in `error` when it cannot.
  bool open(std::string_view title, int width, int height, std::string& error);
  ~Window();
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool isOpen() const { return window_ != nullptr; }
  /// Sets the title bar text (e.g. "Snare - Deaths: 3 - Time: 0:04:12"); unchanged text costs nothing.
  void setTitle(std::string_view title);
  const std::string& title() const { return title_; }

  /// Window size in screen coordinates.
  void size(int& width, int& height) const;
  /// Windowed at `width` x `height`, centred on the desktop's usable area (without task bars).
  /// When it does not fit there with its title bar and frame, the largest window of the same
  /// shape that does; the size asked for is not remembered anywhere else.
  void setWindowed(int width, int height);
  /// Full screen. With a display mode of exactly `width` x `height` the display switches to it;
  /// otherwise (or for 0 x 0) the window covers the desktop and the picture is letterboxed.
  void setFullScreen(int width = 0, int height = 0);
  /// Places the windowed window again when its frame has changed since it was placed (a window
  /// manager frames a window some time after it asks); call on window moves and resizes.
  void checkFit();
  bool isFullScreen() const;
  /// Flips between full screen (over the desktop) and the last windowed size (F11, Alt+Enter).
  void toggleFullScreen();
  /// Minimised to the task bar (drawing is skipped then).
  bool isMinimised() const;

  /// The SDL window, for the engine's own drawing and event code.
  SDL_Window* sdl() const { return window_; }
  /// SDL's id of the window, to match window events.
  unsigned id() const;

 private:
  SDL_Window* window_ = nullptr;
  std::string title_;
  WindowBorders borders_;  // the last frame the window manager reported
  int askedW_ = 0;         // the windowed size last asked for, before fitting
  int askedH_ = 0;
  int windowedW_ = 1280;
  int windowedH_ = 720;
};

}  // namespace engine
