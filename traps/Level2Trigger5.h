#pragma once
// Stage 2: the guide figure's long flight. When the Kid walks in the figure spins and flies
// through four points one after another (2 s, 1 s, 2 s, 2 s), sweeping the spikes from its
// path. The points are read at that moment; the zone is gone at once.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class Level2Trigger5 : public engine::Component {
 public:
  /// The guide figure.
  engine::ObjectRef luvo;
  /// The points of the flight, in this order.
  engine::ObjectRef pos2;
  engine::ObjectRef pos3;
  engine::ObjectRef pos4;
  engine::ObjectRef pos5;

  void onTriggerEnter(engine::Collider2D& other) override;

 protected:
  void start() override;
};
