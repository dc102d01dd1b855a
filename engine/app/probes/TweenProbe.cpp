/*
 * Sets up two tweens and a timeline once, at start, and then only reacts: completions and timeline
 * callbacks all end in one report method, which traces the state at that moment.
 */
#include "engine/app/probes/TweenProbe.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"

namespace engine {

void TweenProbe::start() {
  name_ = object().name();
  Tweens* tw = engine().system<Tweens>();
  if (!tw) {
    engine().log().warn("TweenProbe '" + name_ + "': the engine has no tweening facility");
    return;
  }
  // The engine:: prefix is needed because the member of the same name hides the function. The
  // captured self keeps this component alive for the callback.
  tw->play(engine::moveTo(object(), moveTo, moveSeconds, ease)).onComplete([this, self = shared_from_this()] {
    report("move done", 0.0f);
  });
  tw->play(engine::fadeTo(*this, fadeTo, fadeSeconds, ease)).onComplete([this, self = shared_from_this()] {
    report("fade done", 0.0f);
  });
  Timeline tl = tw->timeline(*this);
  for (const float at : callbacks) tl.insertCallback(at, [this, at] { report("callback", at); });
  if (timelineMoveAt >= 0.0f)
    tl.insert(timelineMoveAt, engine::moveTo(object(), timelineMoveTo, moveSeconds, ease));
}

void TweenProbe::report(std::string_view event, float at) {
  // Uses the static accessors rather than engine(), as the object may be gone by now.
  if (!Engine::exists()) return;
  auto ev = Engine::current().trace().event("probe");
  if (!ev) return;
  ev.str("name", name_).str("event", event).num("at", at);
  if (hasObject()) {
    const Vec3 p = transform().position();
    ev.num("x", p.x).num("y", p.y);
  }
  ev.num("alpha", alpha_);
}

}  // namespace engine
