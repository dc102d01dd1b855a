#pragma once
// A switch that clears the way: the first time the Kid touches it, it flips open, the two
// spikes in the way fade out over a second, and then they are switched off. Later touches do
// nothing. If the switch itself goes within that second, the spikes stay, already invisible.

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

class NextLevelSwitch : public engine::Component {
 public:
  /// The switch's own animation controller; gets the trigger "Open".
  engine::ComponentRef<engine::Animator> anim;
  /// The first spike the switch removes (it has a sprite to fade).
  engine::ObjectRef openSpike1;
  /// The second spike the switch removes.
  engine::ObjectRef openSpike2;
  /// The switch has not been hit yet.
  bool flag = true;

  void onTriggerEnter(engine::Collider2D& other) override;

 protected:
  void start() override;

 private:
  engine::Routine HideSpikes();
};
