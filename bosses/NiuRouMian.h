#pragma once
// The slime spawner of stage 3. Once its start flag is up it throws a fixed number of slimes
// upward, one every intervalTime seconds, with "Block" ticking every 0.8 s while it works;
// when the last slime is out (and one more interval has passed) it switches on the way to the
// next stage and removes itself. The flag is program-wide: the mover that brings the spawner
// in raises it on arrival, and neither side holds a reference to the other.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/routine/Routine.h"

class NiuRouMian : public engine::Component {
 public:
  /// The next active spawner starts its barrage in its next frame. Kept across a replay.
  static inline bool canBoom = false;
  /// The slime copied for every throw; it should carry a Rigidbody2D for its launch.
  engine::Template slime;
  /// Slimes in one barrage (0 or less: none, the way on opens at once).
  int slimeQuantity = 0;
  /// Launch speed straight up, units per second; the sideways share is up to 0.45 of it.
  float slimeUpSpeed = 0.0f;
  /// Seconds between two slimes, and after the last one before the way on opens.
  float intervalTime = 0.0f;
  /// Switched on when the barrage is over.
  engine::ObjectRef goNextLevel;

  /// Lists the start flag in the program-wide state as "NiuRouMian.canBoom".
  static void registerState();

 protected:
  void update() override;

 private:
  engine::Routine GenSlime();
  engine::Routine PlayerSound();

  bool warnedNoSlime_ = false;
};
