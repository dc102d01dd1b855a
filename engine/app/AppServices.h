#pragma once
// Application services for the game: ending the program, opening a web page in the system's
// browser, choosing the screen mode, and pausing while the window is minimised or the app is in
// the background. In a window they act on it; headless they are traced and remembered, so a
// run's trace and tests can see what was asked.
//
// Trace events: "quit" {}, "url" {url}, "screen" {w, h, full} (only when the mode changes).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/ScreenMode.h"
#include "engine/core/System.h"

union SDL_Event;

namespace engine {

class Window;

class AppServices : public System {
 public:
  SystemOrder order() const override { return SystemOrder::App; }
  /// Services for `engine`; `window` is null in headless runs.
  explicit AppServices(Engine& engine, Window* window = nullptr);
  ~AppServices() override;

  /// The running engine's services, or null when it has none.
  static AppServices* current();

  /// Ends the program after this frame.
  void quit();

  /// Ends this run after the frame and has the program watch the kept run at `path`, then come
  /// back to the menu (the menu's Replays panel).
  void requestWatch(std::string path);
  /// The kept run asked for ("" when none).
  const std::string& watchRequest() const { return watchRequest_; }

  /// Opens `url` in the system's browser. Only http:// and https:// addresses with a host are
  /// opened; anything else (another scheme, spaces or control characters) is refused with a
  /// warning and false. Headless runs trace the address and open nothing.
  bool openUrl(std::string_view url);
  /// The last address opened ("" when none).
  const std::string& lastUrl() const { return lastUrl_; }
  /// Replaces how an address is handed to the system (tests); the default is SDL_OpenURL.
  void setUrlOpener(std::function<bool(const std::string&)> opener) { opener_ = std::move(opener); }

  /// Asks for one of the six screen modes, full screen or windowed. A request equal to the
  /// current one changes nothing (so asking every frame costs nothing); a size that is not one
  /// of the six is refused with a warning and false. It is traced at once; the window changes
  /// at the end of the frame, once the frame has been drawn.
  bool requestScreenMode(ScreenMode mode, bool fullScreen);
  /// The last mode granted, or nothing before the first request.
  std::optional<ScreenRequest> screenMode() const { return current_; }
  /// The full-screen key (F11, Alt+Enter): the last mode asked for, full screen the other way,
  /// as a request of its own (traced, and seen by screenMode(), so the settings can show it).
  /// Before any request the window flips by itself.
  void toggleFullScreen();

  /// Sets the window's title ("Snare - Deaths: 3 - Time: 0:04:12"); remembered headless.
  /// Setting the same text again costs nothing.
  void setTitle(std::string_view title);
  const std::string& title() const { return title_; }

  /// True while the window is minimised or the app is in the background: the main loop stops
  /// stepping the engine and sound is paused.
  bool paused() const { return minimised_ || background_; }
  /// Sets the two pause causes directly (the event handler does this; tests too).
  void setMinimised(bool on);
  void setBackground(bool on);

  /// How many times the window has lost the keyboard focus in this run (the player switched to
  /// another window). The game pauses itself on a new loss; nothing else stops for it.
  std::uint64_t focusLosses() const { return focusLosses_; }
  /// Counts one focus loss (the event handler does this; an input script's focus-lost line and
  /// tests too), and tells the focus watcher.
  void noteFocusLost();
  /// `watcher` hears every focus loss counted (a recording of the run); empty removes it.
  void setFocusWatcher(std::function<void()> watcher) { focusWatcher_ = std::move(watcher); }
  /// While an input script plays, the script says when the focus goes: the window's own focus
  /// events are not counted then, so a replay pauses only where its recording did.
  void setFocusFromScript(bool on) { focusFromScript_ = on; }

  /// Answers window and app life-cycle events (minimise, restore, background, close) and the
  /// full-screen key. Returns true when it used the event.
  bool handleEvent(const SDL_Event& event);

  /// Applies the screen mode asked for in this frame (after the renderer has drawn it).
  void draw(Engine& engine, double alpha) override;

 private:
  void applyPause();

  Engine& engine_;
  std::string watchRequest_;
  Window* window_;
  std::function<bool(const std::string&)> opener_;
  std::string lastUrl_;
  std::string title_;
  std::optional<ScreenRequest> current_;
  std::optional<ScreenRequest> pendingMode_;  // granted, not yet applied to the window
  bool minimised_ = false;
  bool background_ = false;
  std::uint64_t focusLosses_ = 0;
  std::function<void()> focusWatcher_;
  bool focusFromScript_ = false;
  bool soundPaused_ = false;
  std::vector<int> pausedChannels_;
  bool pausedMusic_ = false;
};

/// Why `url` may not be opened, or "" when it may (http or https with a host, no spaces or
/// control characters).
std::string urlProblem(std::string_view url);

}  // namespace engine
