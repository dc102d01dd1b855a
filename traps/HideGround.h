#pragma once
// A fake floor: it looks like ground, but the moment the Kid touches its zone it is gone (at
// the end of that frame), and the Kid falls through.

#include "engine/core/Component.h"

class HideGround : public engine::Component {
 public:
  void onTriggerEnter(engine::Collider2D& other) override;
};
