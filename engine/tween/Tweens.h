#pragma once
// The tweening facility: timed changes of positions and alphas that run by themselves, and
// timelines that begin tweens and run callbacks at set times. It is an engine System that
// updates once a frame, after every component's update and before timed routines resume.
// All times are game seconds.
//
//   using namespace engine;
//   tweens().play(moveXTo(airGround, -8.0f, 0.5));              // quadratic ease-out by default
//   tweens().play(moveTo(plate, pos->transform().position(), 0.2, Ease::Linear));
//   tweens().play(fadeTo(bgSprite, 1.0f, 2.0)).onComplete([] { /* faded in */ });
//
//   Timeline tl = tweens().timeline(*this);  // keeps this component's state until the end
//   tl.insert(1.0, moveTo(spike1, pos2->transform().position(), moveTime1));
//   tl.insertCallback(22.0, [this] { SpikeAttack(); });
//   object().scene().destroy(object());      // the timeline runs on by itself
//
// Tweens
// - The target value is fixed when the plan is made. The start value is read when the tween
//   begins, in its first update: the facility's next update after play(), or the update in
//   which its timeline reaches it. From the next update on the value follows the easing, and
//   it lands exactly on the target `seconds` after the tween began. No snapping.
// - Tweens of one object (or one alpha) all apply in every update, oldest first, so the newest
//   wins while it runs; an older one takes over again if it outlasts the newer.
// - A tween whose object (or faded component's object) is gone does nothing and ends, without
//   its onComplete. Moves run on inactive objects too.
// Timelines
// - A timeline begins in the facility's next update at timeline time 0 and advances in game
//   time. Each entry runs in the first update at or after its time; entries of equal time run
//   in insertion order. It ends with its last entry (the tweens it began run on by themselves)
//   and belongs to no object: neither the destruction of its builder nor a scene load ends it.
// - Keeping state alive: timeline(component) holds that component's state (not its object)
//   until the timeline ends, so its callbacks may capture `this` and use the component's fields
//   after its object is gone. Object references in those fields read as absent as usual, and
//   object(), transform() are not available then. Whatever a callback captures by value lives
//   until that entry has run.
// Order within one update: timelines first, then tweens. Tweens played by timeline entries and
// their callbacks begin in that same update; timelines made there, and anything made in an
// onComplete, begin in the next.
// Stopping: killAll() ends every tween and timeline at once without completing them: moves stay
// where they are, no onComplete runs and entries not yet reached never run. It is safe from any
// callback, input notifications included; what the killed ones hold (captures, kept components)
// is let go at the end of the facility's next update, never while one of them is running.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/System.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Timeline.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSpec.h"

namespace engine {

class Component;
class Engine;

namespace detail {
struct TweenState;
struct TimelineState;
}  // namespace detail

class Tweens : public System {
 public:
  SystemOrder order() const override { return SystemOrder::Tweens; }
  Tweens();
  ~Tweens() override;

  /// The facility of `engine`, added to it if it has none yet. The program and tests call this
  /// once while setting the engine up, before the first frame.
  static Tweens& install(Engine& engine);

  /// Starts a tween; it begins in the facility's next update.
  Tween play(TweenSpec tween);
  /// A new, empty timeline; it begins in the facility's next update, so fill it now.
  Timeline timeline();
  /// The same, and keeps `owner`'s state alive until the timeline ends (see above).
  Timeline timeline(Component& owner);

  /// Ends every tween and timeline now, without completing them (see above).
  void killAll();

  /// Tweens playing or about to begin.
  std::size_t tweenCount() const { return tweens_.size(); }
  /// Timelines playing or about to begin.
  std::size_t timelineCount() const { return timelines_.size(); }

  /// The facility's update: timelines, then tweens, by `dt` game seconds.
  void afterUpdate(Engine& engine, double dt) override;

 private:
  // Each returns false when a callback called killAll, which ends the whole update.
  bool updateTimelines(double dt);
  bool updateTweens(Engine& engine, double dt);

  std::vector<std::shared_ptr<detail::TweenState>> tweens_;
  std::vector<std::shared_ptr<detail::TimelineState>> timelines_;
  // Killed while something may still be running inside them; let go after the update.
  std::vector<std::shared_ptr<detail::TweenState>> killedTweens_;
  std::vector<std::shared_ptr<detail::TimelineState>> killedTimelines_;
  std::uint64_t kills_ = 0;  // counts killAll calls, so a running update notices one
};

/// The tweening facility of the running engine (Engine::current()). Throws std::logic_error
/// when the engine has none (Tweens::install was not called).
Tweens& tweens();

}  // namespace engine
