/*
 * Locks the weak state on each call, so an empty or expired handle is ignored or reads false.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenState.h"

namespace engine {

Tween& Tween::onComplete(std::function<void()> callback) {
  if (auto s = state_.lock(); s && s->playing) s->plan.onComplete = std::move(callback);
  return *this;
}

bool Tween::isPlaying() const {
  auto s = state_.lock();
  return s && s->playing;
}

}  // namespace engine
