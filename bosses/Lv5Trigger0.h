#pragma once
// Stage 5: the first time the Kid walks in, a sound source of the scene falls silent at once;
// the zone is gone.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class Lv5Trigger0 : public engine::Component {
 public:
  /// The source that is stopped.
  engine::ComponentRef<engine::AudioSource> audioSrc;

  void onTriggerEnter(engine::Collider2D& other) override;

 protected:
  void start() override;
};
