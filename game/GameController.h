#pragma once
// The game-wide record: what the components of the game scene share. One copy for the whole
// program run, in static storage; a scene load never touches it, and nothing of it is saved.

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class CameraShake;

class GameController {
 public:
  GameController() = delete;

  /// The Kid is alive and play goes on; false from its death until the next replay.
  static inline bool isGameAlive = true;
  /// A slot for the camera's shake component; nothing fills or reads it.
  static inline engine::ComponentRef<CameraShake> camShake;
  /// Where the Kid starts when the game scene loads; meaningful only while hasSavedGame.
  static inline engine::Vec3 playerStartPoint{0, 0, 0};
  /// The camera point of the stage the Kid starts in (world units).
  static inline engine::Vec3 camPos{0, -150, 0};
  /// A save exists in this program run.
  static inline bool hasSavedGame = false;
  /// The Kid of the loaded game scene (absent once it is destroyed, until the next load).
  static inline engine::ObjectRef playerTransform;
  /// Cleared by the replay; nothing reads it.
  static inline bool CenterGodEyeCanBomb = false;
  /// Index into the resolution list of the settings (2 is 1920 x 1080).
  static inline int screenResolution = 2;
  /// The display runs full screen.
  static inline bool isFullScreen = true;

  /// Lists the record's fields in the program-wide state (for the state dump and test resets).
  static void registerState();
};
