#pragma once
// The part of the Kid that hazards kill: a trigger box on a child of the Kid, no larger than the
// drawn body, so a touch that looks like a near miss is one. The Kid's body collider still
// stands on floors and enters zones; once PlayerHealth names a hurt box, only the hurt box's
// touches of "Enemy" objects kill. The hurt box's object carries no tag, so zones that look for
// the Kid ("Player") never hear it.

#include "engine/core/Component.h"

class PlayerHealth;

class PlayerHurtBox : public engine::Component {
 public:
  void onTriggerEnter(engine::Collider2D& other) override;

 private:
  /// The PlayerHealth on this object or the nearest parent that has one, or null.
  PlayerHealth* owner() const;
};
