#include "engine/tween/Timeline.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/tween/TimelineState.h"

namespace engine {

void Timeline::add(double at, std::optional<TweenSpec> tween, std::function<void()> callback) {
  auto s = state_.lock();
  if (!s || !s->playing) {
    // Usually a timeline killed by a replay while its builder still holds the handle.
    if (Engine::exists())
      Engine::current().log().warn("timeline entry at " + std::to_string(at) +
                                   " s dropped: the timeline has ended");
    return;
  }
  if (!(at > 0.0)) at = 0.0;  // negative or NaN: at once
  // After the entries of the same time already there; never before one already run.
  auto first = s->entries.begin() + static_cast<std::ptrdiff_t>(s->next);
  auto pos = std::upper_bound(first, s->entries.end(), at,
                              [](double t, const detail::TimelineState::Entry& e) { return t < e.at; });
  s->entries.insert(pos, detail::TimelineState::Entry{at, std::move(tween), std::move(callback)});
}

Timeline& Timeline::insert(double at, TweenSpec tween) {
  add(at, std::move(tween), nullptr);
  return *this;
}

Timeline& Timeline::insertCallback(double at, std::function<void()> callback) {
  add(at, std::nullopt, std::move(callback));
  return *this;
}

bool Timeline::isPlaying() const {
  auto s = state_.lock();
  return s && s->playing;
}

double Timeline::elapsed() const {
  auto s = state_.lock();
  return s ? s->elapsed : 0.0;
}

}  // namespace engine
