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
  const int display = SDL_GetWindowDisplayIndex(window_);
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
      (width > usable.w || height > usable.h)) {
    // Larger than the desktop: the biggest window of the same shape that fits.
    const float s = std::min(static_cast<float>(usable.w) / static_cast<float>(width),
                             static_cast<float>(usable.h) / static_cast<float>(height));
    width = static_cast<int>(static_cast<float>(width) * s);
    height = static_cast<int>(static_cast<float>(height) * s);
  }
  windowedW_ = width;
  windowedH_ = height;
  SDL_SetWindowFullscreen(window_, 0);
  SDL_SetWindowSize(window_, width, height);
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display < 0 ? 0 : display),
                        SDL_WINDOWPOS_CENTERED_DISPLAY(display < 0 ? 0 : display));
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
