#pragma once
// Stage 2: the guide figure pops out of its hiding place when the Kid first walks in. It says
// hello with a clank and slides to its place beside its stage in a fifth of a second.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class Level2Trigger3 : public engine::Component {
 public:
  /// The guide figure.
  engine::ObjectRef luvo;

  void onTriggerEnter(engine::Collider2D& other) override;

 protected:
  void start() override;
};
