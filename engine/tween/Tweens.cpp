#include "engine/tween/Tweens.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/tween/TimelineState.h"
#include "engine/tween/TweenState.h"

namespace engine {

namespace {

// Sums of frame times are binary fractions: 0.02 s frames must still reach 0.1 s after five.
constexpr double kSlack = 1e-6;

enum class Outcome { Running, Completed, Gone };

float lerp(float a, float b, float k) { return a + (b - a) * k; }

// One update of one tween: begins it (reads the start) or advances and applies it.
Outcome advance(detail::TweenState& s, double dt, Engine& engine) {
  const TweenSpec& plan = s.plan;
  Transform* tr = nullptr;
  Fadable* fade = nullptr;
  if (plan.kind == TweenKind::Fade) {
    fade = plan.fadable.get();
    if (!fade) {
      if (!s.begun && !plan.fadable.missing().empty())
        engine.log().warn("fade: object '" + plan.fadable.missing() + "' has nothing to fade");
      return Outcome::Gone;
    }
  } else {
    Object* o = plan.object.get();
    if (!o) return Outcome::Gone;
    tr = &o->transform();
  }

  if (!s.begun) {
    s.begun = true;
    if (fade)
      s.fromAlpha = fade->alpha();
    else
      s.from = plan.kind == TweenKind::MoveLocal ? tr->localPosition() : tr->position();
  } else {
    s.elapsed += dt;
  }

  const bool done = s.elapsed + kSlack >= plan.seconds;
  // Until time has passed the value is still the start; writing it back would only add
  // rounding through the parent chain.
  if (!done && s.elapsed <= 0.0) return Outcome::Running;
  const float k = done ? 1.0f : easeValue(plan.ease, static_cast<float>(s.elapsed / plan.seconds));

  switch (plan.kind) {
    case TweenKind::Move:
      tr->setPosition(done ? plan.to
                           : Vec3{lerp(s.from.x, plan.to.x, k), lerp(s.from.y, plan.to.y, k),
                                  lerp(s.from.z, plan.to.z, k)});
      break;
    case TweenKind::MoveLocal:
      tr->setLocalPosition(done ? plan.to
                                : Vec3{lerp(s.from.x, plan.to.x, k), lerp(s.from.y, plan.to.y, k),
                                       lerp(s.from.z, plan.to.z, k)});
      break;
    case TweenKind::MoveX: {
      Vec3 p = tr->position();
      p.x = done ? plan.to.x : lerp(s.from.x, plan.to.x, k);
      tr->setPosition(p);
      break;
    }
    case TweenKind::MoveY: {
      Vec3 p = tr->position();
      p.y = done ? plan.to.y : lerp(s.from.y, plan.to.y, k);
      tr->setPosition(p);
      break;
    }
    case TweenKind::Fade:
      fade->setAlpha(done ? plan.alpha : lerp(s.fromAlpha, plan.alpha, k));
      break;
  }
  return done ? Outcome::Completed : Outcome::Running;
}

}  // namespace

Tweens::Tweens() = default;
Tweens::~Tweens() = default;

Tweens& Tweens::install(Engine& engine) {
  if (Tweens* t = engine.system<Tweens>()) return *t;
  return engine.addSystem(std::make_unique<Tweens>());
}

Tween Tweens::play(TweenSpec tween) {
  auto s = std::make_shared<detail::TweenState>();
  s->plan = std::move(tween);
  tweens_.push_back(s);
  return Tween(s);
}

Timeline Tweens::timeline() {
  auto s = std::make_shared<detail::TimelineState>();
  timelines_.push_back(s);
  return Timeline(s);
}

Timeline Tweens::timeline(Component& owner) {
  Timeline t = timeline();
  timelines_.back()->keepAlive = owner.shared_from_this();
  return t;
}

void Tweens::killAll() {
  ++kills_;
  for (auto& t : tweens_) {
    t->playing = false;
    killedTweens_.push_back(std::move(t));
  }
  for (auto& t : timelines_) {
    t->playing = false;
    killedTimelines_.push_back(std::move(t));
  }
  tweens_.clear();
  timelines_.clear();
}

bool Tweens::updateTimelines(double dt) {
  const std::uint64_t kills = kills_;
  // Timelines made during this pass (by a callback) begin in the next update.
  const std::size_t n = timelines_.size();
  std::size_t keep = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // The state itself stays put even if a callback adds timelines and the list grows.
    detail::TimelineState& t = *timelines_[i];
    if (t.begun)
      t.elapsed += dt;
    else
      t.begun = true;
    while (t.next < t.entries.size() && t.entries[t.next].at <= t.elapsed + kSlack) {
      auto entry = std::move(t.entries[t.next]);
      ++t.next;
      if (entry.tween) {
        play(std::move(*entry.tween));
      } else if (entry.callback) {
        entry.callback();
        if (kills_ != kills) return false;
      }
    }
    if (t.next >= t.entries.size()) {
      t.playing = false;  // the slot lets go of it (and of what it keeps alive) below
      continue;
    }
    if (keep != i) timelines_[keep] = std::move(timelines_[i]);
    ++keep;
  }
  timelines_.erase(timelines_.begin() + static_cast<std::ptrdiff_t>(keep),
                   timelines_.begin() + static_cast<std::ptrdiff_t>(n));
  return true;
}

bool Tweens::updateTweens(Engine& engine, double dt) {
  const std::uint64_t kills = kills_;
  // Tweens played from an onComplete during this pass begin in the next update.
  const std::size_t n = tweens_.size();
  std::size_t keep = 0;
  for (std::size_t i = 0; i < n; ++i) {
    detail::TweenState& s = *tweens_[i];
    const Outcome outcome = advance(s, dt, engine);
    if (outcome == Outcome::Running) {
      if (keep != i) tweens_[keep] = std::move(tweens_[i]);
      ++keep;
      continue;
    }
    s.playing = false;
    if (outcome == Outcome::Completed && s.plan.onComplete) {
      auto callback = std::move(s.plan.onComplete);
      callback();
      if (kills_ != kills) return false;
    }
  }
  tweens_.erase(tweens_.begin() + static_cast<std::ptrdiff_t>(keep),
                tweens_.begin() + static_cast<std::ptrdiff_t>(n));
  return true;
}

void Tweens::afterUpdate(Engine& engine, double dt) {
  if (updateTimelines(dt)) updateTweens(engine, dt);
  // Nothing of the killed ones is running any more.
  killedTweens_.clear();
  killedTimelines_.clear();
}

Tweens& tweens() {
  Tweens* t = Engine::current().system<Tweens>();
  if (!t) throw std::logic_error("the tweening facility is not installed (call engine::Tweens::install)");
  return *t;
}

}  // namespace engine
