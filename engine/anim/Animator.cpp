/*
 * Steps a state machine over shared, read-only controller data, while parameter values, the
 * current state and its running time belong to each animator. The setters and advance first go
 * through ensureLoaded, which picks up a changed controller name; advance then moves the time on
 * and tries the transitions. The sprite and offset getters only read, working out the frame from
 * the state's time on each call.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimControllerLibrary.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
const SpriteRef kNoSprite{};
const std::string kNoState{};
}  // namespace

void Animator::awake() { ensureLoaded(); }

void Animator::lateUpdate() { advance(engine().time().deltaTime); }

// Loads only when the name differs from the last one tried, so a failed load is not repeated every
// frame. A new name drops all parameter values and restarts in state 0, which keeps values_ as
// long as the controller's parameter list.
bool Animator::ensureLoaded() {
  if (loadTried_ && loadedName_ == controller.name) return data_ != nullptr;
  loadTried_ = true;
  loadedName_ = controller.name;
  data_ = controller.name.empty() ? nullptr : AnimControllerLibrary::load(controller.name);
  values_.assign(data_ ? data_->parameters.size() : 0, false);
  state_ = 0;
  stateTime_ = 0.0;
  return data_ != nullptr;
}

int Animator::param(std::string_view name, AnimController::Parameter::Type type) const {
  const int i = data_->findParameter(name);
  if (i >= 0 && data_->parameters[static_cast<std::size_t>(i)].type == type) return i;
  const bool wantTrigger = type == AnimController::Parameter::Type::Trigger;
  const std::string what = i < 0 ? "has no parameter" : (wantTrigger ? "has no trigger" : "has no bool");
  AnimControllerLibrary::warnOnce(
      "param:" + data_->name + ":" + std::string(name),
      "animation controller \"" + data_->name + "\" " + what + " \"" + std::string(name) + "\"; ignored");
  return -1;
}

void Animator::setBool(std::string_view name, bool value) {
  if (!ensureLoaded()) return;
  if (const int i = param(name, AnimController::Parameter::Type::Bool); i >= 0)
    values_[static_cast<std::size_t>(i)] = value;
}

// Does not load anything: before the first load it gives false, and after a name change it reads
// the old controller until a setter or advance runs.
bool Animator::getBool(std::string_view name) const {
  if (!data_) return false;
  const int i = data_->findParameter(name);
  return i >= 0 && values_[static_cast<std::size_t>(i)];
}

void Animator::setTrigger(std::string_view name) {
  if (!ensureLoaded()) return;
  if (const int i = param(name, AnimController::Parameter::Type::Trigger); i >= 0)
    values_[static_cast<std::size_t>(i)] = true;
}

void Animator::resetTrigger(std::string_view name) {
  if (!ensureLoaded()) return;
  if (const int i = param(name, AnimController::Parameter::Type::Trigger); i >= 0)
    values_[static_cast<std::size_t>(i)] = false;
}

void Animator::enter(std::size_t state) {
  state_ = state;
  stateTime_ = 0.0;
}

void Animator::advance(double dt) {
  if (!ensureLoaded()) return;
  stateTime_ += dt;
  const AnimController::Clip& clip = data_->clips[data_->states[state_].clip];
  for (const auto& t : data_->transitions) {
    // A kAny transition is skipped in its own target state, or it would restart that state for as
    // long as its conditions hold.
    if (t.from == AnimController::Transition::kAny ? t.to == state_
                                                   : static_cast<std::size_t>(t.from) != state_)
      continue;
    if (t.atClipEnd && !clip.playedOut(stateTime_)) continue;
    bool hold = true;
    for (const auto& c : t.conditions) {
      const bool v = values_[c.param];
      hold = hold && (c.trigger ? v : v == c.equals);
    }
    if (!hold) continue;
    // Triggers are lowered only once the whole transition holds, so one that matches in part
    // leaves them raised for those after it.
    for (const auto& c : t.conditions)
      if (c.trigger) values_[c.param] = false;
    // Time past the clip's end is not carried over: a 0.4 s clip that reaches 0.41 s still starts
    // the next state at 0.
    enter(t.to);
    return;
  }
}

const SpriteRef& Animator::currentSprite() const {
  if (!data_) return kNoSprite;
  const AnimController::Clip& clip = data_->clips[data_->states[state_].clip];
  if (clip.frames.empty()) return kNoSprite;
  return clip.frames[clip.frameAt(stateTime_)];
}

Vec2 Animator::currentOffset() const {
  if (!data_) return {};
  const AnimController::Clip& clip = data_->clips[data_->states[state_].clip];
  if (clip.offsets.empty()) return {};
  return clip.offsets[clip.frameAt(stateTime_)];
}

const std::string& Animator::currentState() const { return data_ ? data_->states[state_].name : kNoState; }

}  // namespace engine
