#pragma once
// The ending stage's zone: when the Kid walks in, the name plate slides into its place in a
// fifth of a second and the zone is gone at once, so it fires once per load of the scene.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class Lv7Trigger1 : public engine::Component {
 public:
  /// The name plate that slides in.
  engine::ObjectRef dobrinName;
  /// Where the plate goes (its world position when the Kid enters).
  engine::ObjectRef pos;

  void onTriggerEnter(engine::Collider2D& other) override;

 protected:
  void start() override;
};
