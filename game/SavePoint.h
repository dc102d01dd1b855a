#pragma once
// A save point: while the Kid stands in its trigger zone, the Save key (Z or J) stores the
// Kid's position and this stage's camera point in the game-wide state, so the next load of the
// game scene (a replay) starts both there. Every save point hears every press; only the one
// whose zone holds the Kid saves.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "player/input/PlayerInputActions.h"

class SavePoint : public engine::Component {
 public:
  /// The save point's own animation controller; gets the trigger "Save" on every save.
  engine::ComponentRef<engine::Animator> anim;
  /// The camera point of this save point's stage, copied into the game-wide state on a save.
  engine::Vec3 camPos;
  /// The Kid is inside the zone.
  bool canSave = false;
  /// This save point's own copy of the controls.
  std::unique_ptr<PlayerInputActions> controls;

  ~SavePoint() override;

  void onTriggerEnter(engine::Collider2D& other) override;
  void onTriggerExit(engine::Collider2D& other) override;

  /// Whether the Kid stands in an enabled save point of `engine`'s scene now (for the prompt).
  static bool kidInsideAny(const engine::Engine& engine);
  /// Saves made in this program run, for the overlay's "saved" note.
  static inline std::uint64_t saves = 0;

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void SaveGame();
  static std::vector<SavePoint*>& live();
};
