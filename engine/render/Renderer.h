#pragma once
// Draws the frame: the world through the main camera (sprites, tiled ground and text labels in
// sorting order, physics bodies interpolated between their last two steps), then the screen-space
// user interface, then the debug overlay. The 640 x 360 picture is letterboxed into the window.
// It is an engine system; its draw hook runs after the frame has ended. Trace event: "shown" {}
// once, when the first frame has been presented.
//
// Keys it answers in a window: F12 saves a screenshot to the per-user folder (a line on screen
// says so, or why not, for two seconds), F3 toggles the
// debug drawing of colliders, trigger zones, rays and names. (F11 and Alt+Enter, full screen,
// belong to AppServices, which keeps the screen mode the settings show.)

#include <functional>
#include <memory>
#include <string>

#include "engine/core/AssetNames.h"
#include "engine/core/System.h"
#include "engine/render/Letterbox.h"

union SDL_Event;
struct SDL_Renderer;

namespace engine {

class DrawContext;
class Engine;
class Window;
class SpriteLibrary;

struct RendererOptions {
  /// Uses SDL's software renderer even where a GPU one exists (benchmarks, screenshots in tests).
  bool software = false;
  /// Waits for the display's refresh when presenting.
  bool vsync = true;
};

/// Figures of the last drawn frame.
struct RenderStats {
  int drawables = 0;    ///< world pieces drawn
  int quads = 0;        ///< quads queued, text and UI included
  int submissions = 0;  ///< geometry calls made (one per run of one texture)
};

class Renderer : public System {
 public:
  SystemOrder order() const override { return SystemOrder::Renderer; }
  Renderer();
  ~Renderer() override;

  /// Before open: starts decoding the sprite sheets of a scene's sprites and animations on the
  /// sprite library's thread while open() makes the drawing context, which can take a good part
  /// of a tenth of a second; preload() then finds them decoded. Does nothing once open.
  void decodeAhead(const AssetNames& names);
  /// Takes the open window and makes its drawing context. Returns false and says why in
  /// `error` when it cannot (the window is kept either way).
  bool open(std::unique_ptr<Window> window, std::string& error, RendererOptions options = {});
  bool isOpen() const;
  Window* window() const;
  SDL_Renderer* sdl() const;
  /// The sprites by name; they load on first use.
  SpriteLibrary& sprites();
  /// Starts loading the sprite sheets of a scene's sprites and animations in the background;
  /// their textures are made a few per drawn frame (nothing without a drawing context).
  void preload(const AssetNames& names);
  /// Gives every preloaded sheet its texture now, waiting for their files: the first frame of a
  /// run started in its scene then makes none.
  void finishPreloads();
  /// Preloaded sheets given their textures per drawn frame, at most.
  static constexpr int kPreloadedSheetsPerFrame = 3;

  void draw(Engine& engine, double alpha) override;
  void sceneUnloading(Engine& engine) override;
  void objectActivated(Object& object) override;

  /// Answers the renderer's own keys (F12, F3). Returns true when it used the event.
  bool handleEvent(const SDL_Event& event);

  /// Saves the next drawn frame to the per-user folder (what F12 does).
  void requestScreenshot();
  /// Saves the next drawn frame as a PNG at `path`.
  void requestScreenshot(std::string path);
  /// Path of the last screenshot written ("" when none yet).
  const std::string& lastScreenshot() const;
  /// How long the line a screenshot leaves on screen stays, in seconds of real time.
  static constexpr double kNoticeSeconds = 2.0;
  /// The line shown along the bottom of the window after a screenshot ("Screenshot saved:
  /// NAME", or "Screenshot not saved: WHY"); "" when none is shown. It is drawn after the
  /// picture is taken, so it is never part of a screenshot.
  const std::string& notice() const;

  /// Debug drawing of colliders, trigger zones, the frame's rays and object names (F3).
  void setDebugDraw(bool on);
  bool debugDraw() const;

  /// Paints over every drawn frame, after the interface and before the screenshot line, in
  /// window pixels within `box` (the picture's place); unset: nothing (the watcher's bar).
  using Overlay = std::function<void(DrawContext& dc, const Letterbox& box)>;
  void setOverlay(Overlay overlay);
  /// While off, frames are not drawn (a watched run at 2x steps two frames per picture).
  void setDrawing(bool on);
  /// Draws the current frame again as it stands, without a step (a paused watched run).
  void redraw(Engine& engine);

  /// Where the picture sat in the window in the last frame.
  const Letterbox& letterbox() const;
  const RenderStats& stats() const;

 private:
  void setPictureLoader();  // once: the library's thread may be decoding with it already

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
