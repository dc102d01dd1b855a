#pragma once
// The slime rain of the final battle. Its start flag is program-wide: the battle's zone raises
// it, the rain clears it once its video has stopped, and the replay clears it. The rain's own
// behaviour comes with its stage; until then this class holds only the flag.

#include "engine/core/ProgramState.h"

class BossBullets {
 public:
  /// The rain may shoot.
  static inline bool canShoot = false;

  static void registerState() {
    engine::ProgramState::instance().addBool("BossBullets.canShoot", &canShoot, false);
  }
};
