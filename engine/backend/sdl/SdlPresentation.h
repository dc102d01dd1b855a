#pragma once
// Puts the game on screen: starts SDL's video, opens the window and its renderer, adds the
// renderer, the interface system and the application services to the engine, and hands them
// the window's events from the input system. Headless runs call addHeadlessServices instead.

#include <string>

namespace engine {

class AppServices;
class AssetNames;
class Engine;
class InputSystem;
class Renderer;
class UiSystem;
class Window;

struct PresentationOptions {
  std::string title = "Snare";  ///< window title
  int width = 1280;             ///< window size before any screen-mode request, pixels
  int height = 720;
  bool software = false;  ///< SDL's software renderer even where a GPU one exists
  bool vsync = true;      ///< wait for the display's refresh when presenting
  bool uiEvents = true;   ///< the window's mouse reaches the interface (not while a run is watched)
  /// The first scene's assets: their pictures decode while the drawing context is made.
  const AssetNames* decodeAhead = nullptr;
};

class SdlPresentation {
 public:
  SdlPresentation() = default;
  ~SdlPresentation();
  SdlPresentation(const SdlPresentation&) = delete;
  SdlPresentation& operator=(const SdlPresentation&) = delete;

  /// Opens everything; `input` (may be null) supplies the events. Add the input system to the
  /// engine before this, so that events reach the interface in the same frame. Returns false
  /// and says why in `error` when there is no display.
  bool open(Engine& engine, InputSystem* input, const PresentationOptions& options, std::string& error);

  Window& window() const;
  Renderer& renderer() const { return *renderer_; }
  UiSystem& ui() const { return *ui_; }
  AppServices& app() const { return *app_; }

 private:
  InputSystem* input_ = nullptr;
  int hook_ = -1;
  Renderer* renderer_ = nullptr;
  UiSystem* ui_ = nullptr;
  AppServices* app_ = nullptr;
  bool startedVideo_ = false;
};

/// The services of a run without a window: the interface system (driven by scripts) and the
/// application services (requests traced and remembered).
void addHeadlessServices(Engine& engine);

}  // namespace engine
