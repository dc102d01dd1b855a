#pragma once
// The small figure that pops out to say hello and then rushes at the Kid along a line to a
// marker: the fruit's move, but it springs only once (later entries of the Kid do nothing) and
// greets first. Wired in the scene like the fruit (see EnemyApple.h).

#include "traps/EnemyApple.h"

class EnemyTibbo : public EnemyApple {
 public:
  /// The trap has not sprung yet.
  bool flag = true;

  void onTriggerEnter(engine::Collider2D& other) override;
};
