#pragma once
// The guide figure's centre of stage 2. Its flag is program-wide: two of the stage's zones
// raise it and only the replay clears it. The figure's own behaviour comes with its stage;
// until then this class holds only the flag.

#include "engine/core/ProgramState.h"

class LuvoCenter {
 public:
  /// The guide figure sweeps the spikes.
  static inline bool flag = false;

  static void registerState() { engine::ProgramState::instance().addBool("LuvoCenter.flag", &flag, false); }
};
