/*
 * Connects the game to the system around it: quitting, opening web addresses, screen modes, the
 * window title, and pausing sound while the game is out of sight. handleEvent turns SDL events
 * into calls on the class's own methods. A screen mode request is recorded at once but reaches the
 * window in draw. The minimised and background flags meet in applyPause, which touches the mixer
 * only when the combined answer changes. With a null window, requests are still traced and
 * remembered, but nothing is shown.
 */
#include "engine/app/AppServices.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/detail/Mixer.h"
#include "engine/core/Engine.h"
#include "engine/render/Window.h"

namespace engine {

namespace {

// Only s is lowered for the comparison, so prefix must be given in lower case.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

std::string urlProblem(std::string_view url) {
  std::size_t rest = 0;
  if (startsWithNoCase(url, "https://"))
    rest = 8;
  else if (startsWithNoCase(url, "http://"))
    rest = 7;
  else
    return "only http:// and https:// addresses are opened";
  for (const char ch : url)
    if (const auto c = static_cast<unsigned char>(ch); c <= 0x20 || c == 0x7f)
      return "the address holds a space or a control character";
  // The host part runs to the first /, ? or #; with none of them, end is npos and substr takes the
  // rest. What stands before the last @ is user information and is cut off, so "me@:80" becomes
  // ":80", a port without a host, and is refused.
  const std::string_view hostPart = url.substr(rest);
  const std::size_t end = hostPart.find_first_of("/?#");
  std::string_view host = hostPart.substr(0, end);
  if (const auto at = host.rfind('@'); at != std::string_view::npos) host = host.substr(at + 1);
  if (host.empty() || host.front() == ':') return "the address has no host";
  return "";
}

AppServices::AppServices(Engine& engine, Window* window) : engine_(engine), window_(window) {
  if (window_) title_ = window_->title();
  opener_ = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
}

// Counted first, so the watcher already finds the new total.
void AppServices::noteFocusLost() {
  ++focusLosses_;
  if (focusWatcher_) focusWatcher_();
}

AppServices::~AppServices() {
  // Never leave the sound paused behind us.
  minimised_ = background_ = false;
  applyPause();
}

AppServices* AppServices::current() {
  return Engine::exists() ? Engine::current().system<AppServices>() : nullptr;
}

void AppServices::quit() { engine_.quit(); }

void AppServices::requestWatch(std::string path) {
  watchRequest_ = std::move(path);
  engine_.quit();
}

bool AppServices::openUrl(std::string_view url) {
  const std::string problem = urlProblem(url);
  const std::string address(url);
  if (!problem.empty()) {
    engine_.log().warn("not opening '" + address + "': " + problem);
    return false;
  }
  if (auto e = engine_.trace().event("url")) e.str("url", address);
  // Recorded before the opening is tried, so headless runs and failed openings leave the same
  // trace and lastUrl_ as successful ones.
  lastUrl_ = address;
  if (!window_) return true;  // headless: traced, nothing to open
  if (!opener_(address)) {
    engine_.log().warn("could not open '" + address + "' in a browser: " + SDL_GetError());
    return false;
  }
  return true;
}

bool AppServices::requestScreenMode(ScreenMode mode, bool fullScreen) {
  const ScreenRequest request{mode, fullScreen};
  // Repeating the current request succeeds without another trace event or window change.
  if (current_ && *current_ == request) return true;
  if (!isScreenMode(mode)) {
    engine_.log().warn("screen mode " + std::to_string(mode.width) + " x " + std::to_string(mode.height) +
                       " is not offered; keeping the current one");
    return false;
  }
  current_ = request;
  if (auto e = engine_.trace().event("screen"))
    e.integer("w", mode.width).integer("h", mode.height).boolean("full", fullScreen);
  // A second request before the next draw replaces this one, so the window changes once, to the
  // latest.
  if (window_) pendingMode_ = request;
  return true;
}

void AppServices::toggleFullScreen() {
  // Flips the last requested mode through the same checks and trace. Before any request there is
  // no mode to keep, so the window does its own toggle.
  if (current_) {
    requestScreenMode(current_->mode, !current_->fullScreen);
    return;
  }
  if (window_) window_->toggleFullScreen();
}

void AppServices::draw(Engine& /*engine*/, double /*alpha*/) {
  // The window changes after the frame is on screen: a change can wait a tenth of a second for
  // the window manager, and the first frame of a run must not.
  if (!pendingMode_ || !window_) return;
  const ScreenRequest request = *pendingMode_;
  // Cleared before the window call, so one request is applied once.
  pendingMode_.reset();
  if (request.fullScreen)
    window_->setFullScreen(request.mode.width, request.mode.height);
  else
    window_->setWindowed(request.mode.width, request.mode.height);
}

void AppServices::setTitle(std::string_view title) {
  if (title == title_) return;
  title_ = std::string(title);
  if (window_) window_->setTitle(title_);
}

void AppServices::setMinimised(bool on) {
  minimised_ = on;
  applyPause();
}

void AppServices::setBackground(bool on) {
  background_ = on;
  applyPause();
}

void AppServices::applyPause() {
  const bool quiet = paused();
  // SDL can send several events for one change, and both flags can be set together. Acting only on
  // a change matters: a second pause would clear pausedChannels_, find those channels already
  // paused, and so leave nothing to resume.
  if (quiet == soundPaused_) return;
  soundPaused_ = quiet;
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  AudioSystem::waitForMixer();
  // No mixer loaded or no audio device: nothing sounds.
  const detail::Mixer* mix = detail::loadedMixer();
  if (!mix || mix->Mix_QuerySpec(&frequency, &format, &channels) == 0) return;
  if (quiet) {
    // Pause what plays now, and only that, so sounds stopped on purpose stay stopped.
    pausedChannels_.clear();
    // With -1, SDL_mixer returns the number of channels and leaves it unchanged.
    const int count = mix->Mix_AllocateChannels(-1);
    for (int ch = 0; ch < count; ++ch)
      if (mix->Mix_Playing(ch) && !mix->Mix_Paused(ch)) {
        mix->Mix_Pause(ch);
        pausedChannels_.push_back(ch);
      }
    pausedMusic_ = mix->Mix_PlayingMusic() && !mix->Mix_PausedMusic();
    if (pausedMusic_) mix->Mix_PauseMusic();
  } else {
    for (int ch : pausedChannels_) mix->Mix_Resume(ch);
    pausedChannels_.clear();
    if (pausedMusic_) mix->Mix_ResumeMusic();
    pausedMusic_ = false;
  }
}

// Returns true when the event is used up here and false when others should still see it.
bool AppServices::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quit();
      return true;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      setBackground(true);
      return true;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      setBackground(false);
      return true;
    case SDL_KEYDOWN: {
      // Takes F11, or Alt with either Enter key. Repeats are ignored, or holding the keys down
      // would flip the mode back and forth.
      const SDL_Keycode key = event.key.keysym.sym;
      const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
      if (event.key.repeat || !(key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))))
        return false;
      toggleFullScreen();
      return true;
    }
    case SDL_WINDOWEVENT:
      // With a window of our own, events for other windows are left alone, so hiding one of those
      // does not pause the sound.
      if (window_ && event.window.windowID != window_->id()) return false;
      switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          setMinimised(true);
          return true;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          setMinimised(false);
          return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          if (!focusFromScript_) noteFocusLost();
          return false;  // not only ours: others may want it too
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // Others (the renderer) want these too.
          if (window_) window_->checkFit();
          return false;
        default:
          return false;
      }
    default:
      return false;
  }
}

}  // namespace engine
