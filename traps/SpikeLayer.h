#pragma once
// A spike row that only clanks: every time the Kid enters its zone it plays the trap sound and
// nothing else, to make the Kid flinch.

#include "engine/core/Component.h"

class SpikeLayer : public engine::Component {
 public:
  void onTriggerEnter(engine::Collider2D& other) override;
};
