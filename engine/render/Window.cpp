#include "engine/render/Window.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {

bool Window::driverShows(std::string_view name) {
  // SDL 2's drivers that draw on a screen; the rest (offscreen, dummy, evdev) draw nowhere.
  static constexpr std::array<std::string_view, 24> kShowing = {
      "x11",     "wayland", "kmsdrm",  "kmsdrm_legacy", "cocoa",      "windows", "winrt",  "uikit",
      "android", "rpi",     "vivante", "directfb",      "emscripten", "haiku",   "nacl",   "qnx",
      "dive",    "vman",    "ps2",     "psp",           "vita",       "n3ds",    "riscos", "ngage"};
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::find(kShowing.begin(), kShowing.end(), lower) != kShowing.end();
}

bool Window::startVideo(std::string& error) {
  // Pixel art: never smooth when scaling. Set here, before the sound device opens on a thread of
  // its own, because SDL's hints are no safe place to write while another thread reads them.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER);  // also SDL_VIDEODRIVER from the environment
  if ((chosen && *chosen) || (driver && driverShows(driver))) return true;
  error =
      std::string("SDL found only its '") + (driver ? driver : "?") + "' video driver, which shows nothing";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return false;
}

double Window::refreshSeconds() {
  SDL_DisplayMode mode;
  if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetDesktopDisplayMode(0, &mode) != 0) return 0.0;
  if (mode.refresh_rate < 30 || mode.refresh_rate > 360) return 0.0;
  return 1.0 / mode.refresh_rate;
}

bool Window::open(std::string_view title, int width, int height, std::string& error) {
  if (window_) return true;
  title_ = std::string(title);
  windowedW_ = width;
  windowedH_ = height;
  window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 180);
  return true;
}

Window::~Window() {
  if (window_) SDL_DestroyWindow(window_);
}

void Window::setTitle(std::string_view title) {
  if (!window_ || title == title_) return;
  title_ = std::string(title);
  SDL_SetWindowTitle(window_, title_.c_str());
}

void Window::size(int& width, int& height) const {
  width = height = 0;
  if (window_) SDL_GetWindowSize(window_, &width, &height);
}

void Window::setWindowed(int width, int height) {
  if (!window_) return;
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  // Out of full screen first: the frame the window manager puts around a window is only known
  // for a window that has one.
  SDL_SetWindowFullscreen(window_, 0);
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 &&
      top + left + bottom + right > 0) {
    borders_ = {top, left, bottom, right};
  }
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
    windowedW_ = width;
    windowedH_ = height;
    SDL_SetWindowSize(window_, width, height);
    const int centred = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    SDL_SetWindowPosition(window_, centred, centred);
    return;
  }
  askedW_ = width;
  askedH_ = height;
  const WindowFit fit = fitWindow(width, height, usable.x, usable.y, usable.w, usable.h, borders_);
  windowedW_ = fit.width;
  windowedH_ = fit.height;
  SDL_SetWindowSize(window_, fit.width, fit.height);
  SDL_SetWindowPosition(window_, fit.x, fit.y);
}

void Window::checkFit() {
  if (!window_ || askedW_ <= 0 || isFullScreen()) return;
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0 ||
      top + left + bottom + right == 0)
    return;
  const WindowBorders now{top, left, bottom, right};
  if (now.top == borders_.top && now.left == borders_.left && now.bottom == borders_.bottom &&
      now.right == borders_.right)
    return;
  // The window manager framed the window after it was placed (leaving full screen, say):
  // place it again with the frame it has now.
  setWindowed(askedW_, askedH_);
}

WindowFit fitWindow(int width, int height, int areaX, int areaY, int areaW, int areaH,
                    WindowBorders borders) {
  const int roomW = std::max(1, areaW - borders.left - borders.right);
  const int roomH = std::max(1, areaH - borders.top - borders.bottom);
  WindowFit fit{width, height, 0, 0};
  if (width > roomW || height > roomH) {
    // Too big with its frame: the biggest window of the same shape that fits.
    const double s = std::min(static_cast<double>(roomW) / width, static_cast<double>(roomH) / height);
    fit.width = std::max(1, static_cast<int>(width * s));
    fit.height = std::max(1, static_cast<int>(height * s));
  }
  // Centred in the usable area with its frame, so the title bar stays on the desktop.
  fit.x = areaX + borders.left + (roomW - fit.width) / 2;
  fit.y = areaY + borders.top + (roomH - fit.height) / 2;
  return fit;
}

void Window::setFullScreen(int width, int height) {
  if (!window_) return;
  if (!isFullScreen()) SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
  if (width > 0 && height > 0) {
    const int display = SDL_GetWindowDisplayIndex(window_);
    const int modes = SDL_GetNumDisplayModes(display < 0 ? 0 : display);
    for (int i = 0; i < modes; ++i) {
      SDL_DisplayMode mode;
      if (SDL_GetDisplayMode(display < 0 ? 0 : display, i, &mode) != 0) continue;
      if (mode.w == width && mode.h == height) {
        if (SDL_SetWindowDisplayMode(window_, &mode) == 0 &&
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) == 0)
          return;
        break;
      }
    }
  }
  // No such mode on this display (or it would not switch): cover the desktop instead.
  SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Window::isFullScreen() const {
  return window_ &&
         (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void Window::toggleFullScreen() {
  if (!window_) return;
  if (isFullScreen())
    setWindowed(windowedW_, windowedH_);
  else
    setFullScreen();
}

bool Window::isMinimised() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
}

unsigned Window::id() const { return window_ ? SDL_GetWindowID(window_) : 0; }

}  // namespace engine
