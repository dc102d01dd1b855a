#pragma once
// The card at the top of the screen when the Kid enters a stage: the stage's best clear time
// and fewest deaths ("Stage 3 - best 0:41 - fewest deaths 2"), for a few seconds. It sits on an
// overlay object with the Text (on it or a child) and, optionally, an Image behind it that
// shows with it. A replay within the same stage is no new entry and shows nothing.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class StageCard : public engine::Component {
 public:
  /// How long the card shows, game seconds.
  float showTime = 3.0f;

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  void show(bool on);

  engine::ComponentRef<engine::Text> label_;
  engine::ComponentRef<engine::Image> backing_;
  std::uint64_t seenEntries_ = 0;
  float left_ = 0.0f;
};
