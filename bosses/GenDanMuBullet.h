#pragma once
// The text barrage of stage 5. Its start flag is program-wide: the stage's zone raises it, the
// barrage reads and clears it, and the replay clears it. The barrage's own behaviour comes
// with its stage; until then this class holds only the flag.

#include "engine/core/ProgramState.h"

class GenDanMuBullet {
 public:
  /// The barrage may fire its waves.
  static inline bool canMove = false;

  static void registerState() {
    engine::ProgramState::instance().addBool("GenDanMuBullet.canMove", &canMove, false);
  }
};
