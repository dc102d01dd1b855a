#pragma once
// Inside the tweening facility: one running timeline. Game code uses Timeline instead.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/tween/TweenSpec.h"

namespace engine::detail {

struct TimelineState {
  struct Entry {
    double at = 0.0;                 // timeline seconds
    std::optional<TweenSpec> tween;  // a tween to begin, or else
    std::function<void()> callback;  // a callback to run
  };
  std::vector<Entry> entries;  // sorted by time, equal times in insertion order
  std::size_t next = 0;        // first entry not yet run
  double elapsed = 0.0;        // timeline seconds: 0 in the first update
  bool begun = false;
  bool playing = true;
  std::shared_ptr<const void> keepAlive;  // the owner's state, held until the timeline ends
};

}  // namespace engine::detail
