#pragma once
// The big slide that opens the slime figure's attack: like TriggerByKid, with its own heavier
// sound, and on arrival it raises the slime spawner's program-wide start flag before the zone
// removes itself.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class TriggerByKidS : public engine::Component {
 public:
  /// On arrival, destroy the parent object of `movedObject`.
  bool destroyOrNot = false;
  /// Speed of the slide, units per second.
  float moveSpeed = 0.0f;
  /// The object that slides.
  engine::ObjectRef movedObject;
  /// The marker; its world position in each frame is the goal.
  engine::ObjectRef moveToPos;
  /// The zone has been entered and the object slides.
  bool canMove = false;

  void onTriggerEnter(engine::Collider2D& other) override;

 protected:
  void start() override;
  void update() override;
};
