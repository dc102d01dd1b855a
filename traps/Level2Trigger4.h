#pragma once
// Stage 2: the guide figure starts spinning and flies to its first point, read the moment the
// Kid walks in; the zone is gone at once, the flight runs on by itself.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class Level2Trigger4 : public engine::Component {
 public:
  /// The guide figure.
  engine::ObjectRef luvo;
  /// Where the figure flies to.
  engine::ObjectRef pos1;

  void onTriggerEnter(engine::Collider2D& other) override;

 protected:
  void start() override;
};
