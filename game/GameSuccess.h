#pragma once
// The end of the game: the first time the Kid reaches this zone the congratulation banner
// shows, the run's counters stop, and the zone removes itself, so it cannot fire again.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class GameSuccess : public engine::Component {
 public:
  /// The congratulation banner, switched off until the Kid arrives.
  engine::ObjectRef congrats;

  void onTriggerEnter(engine::Collider2D& other) override;
};
