#pragma once
// The zone in front of the bomb figure: the first time the Kid walks in, it raises the
// figure's start flag and removes itself, so it fires once per load of the scene.

#include "engine/core/Component.h"

class TibboCenterTrigger : public engine::Component {
 public:
  void onTriggerEnter(engine::Collider2D& other) override;
};
