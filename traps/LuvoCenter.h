#pragma once
// The guide figure of stage 2. It spins while the program-wide flag is up (two of the stage's
// zones raise it, only the replay clears it), and every object tagged "Spike" that its zone
// meets is destroyed, spinning or not, so its flights clear the spikes from its path. The
// figure needs a kinematic body: its zone has to see spikes that stand still.

#include "engine/core/Component.h"
#include "engine/core/ProgramState.h"

class LuvoCenter : public engine::Component {
 public:
  /// Every guide figure spins while this is set.
  static inline bool flag = false;

  /// Lists the flag in the program-wide state as "LuvoCenter.flag"; the replay clears it.
  static void registerState() {
    engine::ProgramState::instance().addBool("LuvoCenter.flag", &flag, engine::ProgramState::Scope::Replay);
  }

  void onTriggerEnter(engine::Collider2D& other) override;

 protected:
  /// The spin goes by physics steps, not frame time: so many degrees a step.
  void fixedUpdate() override;
};
