#pragma once
// A handle to a timeline, returned by Tweens::timeline: tweens and callbacks inserted at
// absolute times in seconds from the timeline's start. Weak: the tweening facility owns the
// timeline, and the handle reads as not playing once it has ended.

#include <functional>
#include <memory>
#include <optional>

#include "engine/tween/TweenSpec.h"

namespace engine {

namespace detail {
struct TimelineState;
}

class Timeline {
 public:
  Timeline() = default;

  /// Inserts a tween that begins (reads its start) in the first update at or after `at`
  /// seconds of timeline time. Its target was fixed when the plan was made. Negative times
  /// count as 0. On a timeline that has ended the entry is dropped with a warning.
  Timeline& insert(double at, TweenSpec tween);
  /// Inserts a callback that runs in the first update at or after `at` seconds of timeline
  /// time. What it captures lives until it has run (or the timeline is killed).
  Timeline& insertCallback(double at, std::function<void()> callback);

  /// True until the last entry has run, or killAll.
  bool isPlaying() const;
  /// Timeline seconds: 0 before and in its first update, then the game time since (0 once it
  /// has ended).
  double elapsed() const;

 private:
  friend class Tweens;
  explicit Timeline(std::weak_ptr<detail::TimelineState> state) : state_(std::move(state)) {}
  void add(double at, std::optional<TweenSpec> tween, std::function<void()> callback);

  std::weak_ptr<detail::TimelineState> state_;
};

}  // namespace engine
