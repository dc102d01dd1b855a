#pragma once
// The end scene of stage 2. The first time the Kid walks in, the guide figure calls the way
// locked: the way on and a wall jump to their places (a fifth and a tenth of a second), and
// the centre ground fades out over a second and is then switched off, together with this zone.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

class Lv2GoToNextTrigger : public engine::Component {
 public:
  /// The way on, moved to its place in the stage.
  engine::ObjectRef lv2GoToNext;
  /// A wall, moved to its place in the stage.
  engine::ObjectRef wall;
  /// The ground that fades out and is switched off (it has a sprite).
  engine::ObjectRef centerGround;

  void onTriggerEnter(engine::Collider2D& other) override;

 protected:
  void start() override;

 private:
  engine::Routine HideGround();

  /// Armed until the Kid first enters.
  bool flag = true;
};
