#pragma once
// The roaming eye of the final battle. It spins and walks back and forth between two spots,
// pausing at each, for as long as it lives. Raising canBomb (the final battle does it through a
// scene reference) makes it throw a barrage of bombs upward from wherever it is, with "Block"
// ticking while it throws. Every barrage after the first throws 0.1 s apart, and the second
// finished barrage switches on the way to the next stage.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/routine/Routine.h"

class GodEyeAutoRo : public engine::Component {
 public:
  /// Request for a barrage; taken and cleared in the next frame.
  bool canBomb = false;
  /// Keeps the "Block" loop going; set when a barrage starts, cleared when one finishes.
  bool canSound = false;
  /// Degrees turned about the eye's own z axis per fixed physics step.
  float roSpeed = 0.0f;
  /// The bombs to pick from at random; each should carry a Rigidbody2D for its launch.
  std::vector<engine::Template> bombs;
  /// Bombs per barrage (0 or less: none, the barrage still counts as finished).
  int bombQuantity = 0;
  /// Launch speed straight up, units per second; the sideways share is up to 0.45 of it.
  float bombUpSpeed = 0.0f;
  /// Seconds between two bombs (and after the last); becomes 0.1 once a barrage has finished.
  float intervalTime = 0.0f;
  /// Switched on when the second barrage has finished.
  engine::ObjectRef nextLevelEnter;
  /// The first spot of the patrol (its world position, read at every switch).
  engine::ObjectRef pos1;
  /// The second spot of the patrol.
  engine::ObjectRef pos2;
  /// The marker the eye walks to; this component places it on pos1 or pos2.
  engine::ObjectRef moveSpot;
  /// Patrol speed, units per second.
  float speed = 0.0f;
  /// Seconds of pause at each spot.
  float startWaitTime = 0.0f;

  GodEyeAutoRo();

  /// The world position of the next spot (pos2 first), flipping which one comes after it.
  engine::Vec3 GetNextPos();

 protected:
  void start() override;
  void update() override;
  void fixedUpdate() override;

 private:
  engine::Routine GenBomb();
  engine::Routine PlayerSound();

  float waitTime = 0.0f;      // seconds of pause left at the current spot
  int num = 0;                // barrages finished so far
  bool flag = false;          // set: pos2 comes next (the constructor sets it)
  bool warnedBombs_ = false;  // a missing bomb template was reported
};
