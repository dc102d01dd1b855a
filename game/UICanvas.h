#pragma once
// The in-game overlay's keys: Replay (R) reloads the game scene so the Kid starts again from
// the last save, and Quit (T, Escape) ends the program. It sits on the overlay, not on the
// Kid, so both keys work alive or dead. At start it records the Kid in the game-wide state.

#include <memory>

#include "engine/core/Component.h"
#include "player/input/PlayerInputActions.h"

class UICanvas : public engine::Component {
 public:
  /// The game scene's index in the scene list.
  static constexpr int kGameScene = 1;

  /// This overlay's own copy of the controls.
  std::unique_ptr<PlayerInputActions> controls;

  /// A replay asked for a reload that has not happened yet. A kill later in the frame of the
  /// press (the same physics step) must not leave the reloaded scene stopped: the overlay of
  /// the new scene puts the game back alive when it wakes.
  static inline bool replayPending = false;

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void start() override;

 private:
  void Replay();
  void QuitGame();
};
