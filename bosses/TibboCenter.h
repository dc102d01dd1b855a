#pragma once
// The bomb figure of stage 1. Once its start flag is up it throws a fixed number of bombs
// upward, one every intervalTime seconds, growing to twice its size before the 17th bomb and
// to four times before the 33rd, with "Block" ticking every 0.8 s while it works. One interval
// after the last bomb it switches on the floating grounds and its full-screen picture and
// removes itself. The flag is program-wide: the zone in front of it raises it.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/routine/Routine.h"

class TibboCenter : public engine::Component {
 public:
  /// The next active figure starts its barrage in its next frame. Kept across a replay.
  static inline bool canBoom = false;
  /// The bomb copied for every throw; it should carry a Rigidbody2D for its launch.
  engine::Template bomb;
  /// Bombs in one barrage (0 or less: none, the end comes at once).
  int bombQuantity = 0;
  /// Launch speed straight up, units per second; the sideways share is up to 0.45 of it.
  float bombUpSpeed = 0.0f;
  /// Seconds between two bombs, and after the last one before the end.
  float intervalTime = 0.0f;
  /// Switched on at the end of the barrage.
  engine::ObjectRef airGround1;
  /// Held for the scene; the barrage leaves it as it is.
  engine::ObjectRef airGround2;
  /// Switched on at the end of the barrage.
  engine::ObjectRef airGround3;
  /// The full-screen picture (with TibboFullScreen), switched on at the end of the barrage.
  engine::ObjectRef tibboFullScreen;

  /// Lists the start flag in the program-wide state as "TibboCenter.canBoom".
  static void registerState();

 protected:
  void update() override;

 private:
  engine::Routine GenBomb();
  engine::Routine PlayerSound();

  bool warnedNoBomb_ = false;
};
