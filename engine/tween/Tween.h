#pragma once
// A handle to a playing tween, returned by Tweens::play. Weak: it never keeps the tween going,
// and reads as not playing once the tween has ended.

#include <functional>
#include <memory>

namespace engine {

namespace detail {
struct TweenState;
}

class Tween {
 public:
  Tween() = default;

  /// Runs `callback` once when the tween reaches its target, in the facility's update; never
  /// when it is killed or its target is gone. Replaces an earlier one; ignored once it has ended.
  Tween& onComplete(std::function<void()> callback);
  /// True from play() until the tween completes, loses its target or is killed.
  bool isPlaying() const;

 private:
  friend class Tweens;
  explicit Tween(std::weak_ptr<detail::TweenState> state) : state_(std::move(state)) {}

  std::weak_ptr<detail::TweenState> state_;
};

}  // namespace engine
