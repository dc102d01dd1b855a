#pragma once
// Stage 3: the stage music starts, from its beginning, the first time the Kid walks in; the
// zone is gone at once.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class Lv3Trigger0 : public engine::Component {
 public:
  /// The scene's music source, with its own clip.
  engine::ComponentRef<engine::AudioSource> audioSrc;

  void onTriggerEnter(engine::Collider2D& other) override;

 protected:
  void start() override;
};
