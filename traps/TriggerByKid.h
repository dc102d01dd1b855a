#pragma once
// A trigger zone that, when the Kid enters it, sends another object sliding in a straight
// line to a marker at a fixed speed. On arrival the zone removes itself (and, if asked, the
// moved object's group). Until then every entry of the Kid sounds again.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class TriggerByKid : public engine::Component {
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

  /// The sound of the spring.
  virtual const char* springSound() const { return "AppleMove"; }
  /// Runs once the moved object has reached the marker, before anything is removed.
  virtual void arrived() {}
};
