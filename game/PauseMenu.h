#pragma once
// The pause overlay of the game scene. The Pause action (P, the pad's Start) stops the world:
// physics, updates, tweens, timed routines, video and sound all hold where they are, and game
// time and the run's clock stand still. The overlay shows the run's deaths and time, the volume
// slider and Resume, Controls and Quit; keys and the pad walk its buttons as in the menu.
// Pause again, or Resume, goes on exactly where the game stopped. Replay and Quit keep working
// as always while paused (a replay also ends the pause).
//
// When the window loses the focus the game pauses by itself, and only the player resumes it. A
// pad pulled out pauses it too (the player has lost their hands). A recording keeps both as lines
// of its script ("focus-lost", "-pad"), so its replay pauses on the same frame; while a script
// plays, only its own lines count, not the focus of the window it plays in.
//
// Trace: "pause" {on} each time the pause begins or ends.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiElement.h"
#include "player/input/PlayerInputActions.h"

class PauseMenu : public engine::Component {
 public:
  ~PauseMenu() override;

  /// The overlay shown while paused; inactive in play.
  engine::ObjectRef panel;
  /// The overlay's line with the run's deaths.
  engine::ComponentRef<engine::Text> deathsText;
  /// The overlay's line with the run's time.
  engine::ComponentRef<engine::Text> timeText;
  /// The Controls panel (a ControlsPanel, where the player rebinds); inactive until Controls
  /// opens it.
  engine::ObjectRef controlsPanel;
  /// An optional read-only list of the controls, filled from the action map when it opens.
  engine::ComponentRef<engine::Text> controlsText;
  /// An optional hint line, filled from the bindings each time the pause begins
  /// ("P / pad start: resume    R: replay") and again whenever a rebind changes them while
  /// paused (the Controls panel opened from the overlay).
  engine::ComponentRef<engine::Text> hintText;
  /// In-game prompts and cards (the save note, the stage card) hidden while paused, so none
  /// shows over or under the overlay; each comes back as it was on resuming.
  std::vector<engine::ObjectRef> hideWhilePaused;

  /// This overlay's own copy of the controls (for Pause and Replay).
  std::unique_ptr<PlayerInputActions> controls;

  /// Pauses the game and shows the overlay (nothing when paused already).
  void Pause();
  /// Hides the overlay and lets the world go on (nothing when not paused).
  void Resume();
  /// Shows the Controls panel over the overlay.
  void OpenControls();
  /// Hides the Controls panel.
  void CloseControls();
  /// Ends the program, as the quit key does.
  void QuitGame();

  /// Whether this overlay holds the game paused.
  bool paused() const { return paused_; }

  /// The list of controls as the action map binds them, one "Action: keys" line per action.
  static std::string controlsListFor(PlayerInputActions& actions);
  /// The overlay's hint for these bindings: the keys that resume and that replay, on two lines
  /// when one would be wider than the overlay.
  static std::string hintFor(PlayerInputActions& actions);

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void setPaused(bool on);
  std::uint64_t focusLosses() const;
  std::vector<int> connectedPads() const;
  void hidePrompts(bool hide);
  void showHint();

  bool paused_ = false;
  int controlsListener_ = 0;  // PlayerInputActions' id of showHint's registration
  std::uint64_t seenFocusLosses_ = 0;
  std::vector<int> seenPads_;                                    // pad ids connected when last looked
  std::vector<engine::ComponentRef<engine::UiElement>> hidden_;  // shown when the pause began
};
