/*
 * Follows the controls bound to one action and reports their changes as started, performed and
 * canceled. collectSources groups the map's bindings into sources, applyMask marks which of them
 * count, and listen registers the action for their control slots. A change then arrives through
 * controlChanged, and evaluate reads the sources, picks the one that drives the action and fires
 * what follows. Handlers run in the middle of this and may disable, rebind or destroy the action,
 * so state is settled before each notification, and serial_ tells whether a handler changed it.
 */
#include "engine/input/InputAction.h"

#include <algorithm>

#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputWarnings.h"

namespace engine {

namespace {

Vec2 partDirection(CompositePart p) {
  switch (p) {
    case CompositePart::Up:
      return {0.0f, 1.0f};
    case CompositePart::Down:
      return {0.0f, -1.0f};
    case CompositePart::Left:
      return {-1.0f, 0.0f};
    case CompositePart::Right:
      return {1.0f, 0.0f};
    case CompositePart::None:
      break;
  }
  return {};
}

template <class F>
void forEachSlot(const InputBinding& b, F&& f) {
  switch (b.control.device) {
    case InputControlPath::Device::Keyboard:
      // A key control may name two keys; both slots are visited, so a change of either one reaches
      // the action.
      for (Key k : b.control.key.keys)
        if (k != Key::None) f(slotOf(k));
      break;
    case InputControlPath::Device::Gamepad:
    case InputControlPath::Device::XboxPad:
      f(slotOf(b.control.button));
      break;
    case InputControlPath::Device::None:
      break;
  }
}

}  // namespace

InputAction::InputAction(InputActionMap& map, const InputActionAssetData::Action& def,
                         const std::vector<InputBinding>& mapBindings)
    : map_(&map), def_(&def) {
  collectSources(mapBindings);
}

// Stores pointers into mapBindings, so that vector must stay in place and unchanged until the next
// rebind or the end of the action.
void InputAction::collectSources(const std::vector<InputBinding>& mapBindings) {
  bindingList_.clear();
  sources_.clear();
  for (std::size_t i = 0; i < mapBindings.size(); ++i) {
    const InputBinding& b = mapBindings[i];
    // Parts are skipped here because the composite before them collects them below.
    if (b.isPartOfComposite || b.action != def_->name) continue;
    bindingList_.push_back(&b);
    Source s{&b, {}, true, {}};
    if (b.isComposite) {
      for (std::size_t j = i + 1; j < mapBindings.size() && mapBindings[j].isPartOfComposite; ++j) {
        s.parts.push_back(&mapBindings[j]);
        bindingList_.push_back(&mapBindings[j]);
      }
      s.partLive.assign(s.parts.size(), true);
    }
    sources_.push_back(std::move(s));
  }
}

void InputAction::rebind(const InputActionAssetData::Action& def,
                         const std::vector<InputBinding>& mapBindings) {
  const bool wasEnabled = enabled_;
  // disable may run a canceled handler that destroys this action. The local weak pointer can be
  // tested afterwards without touching a member.
  const std::weak_ptr<int> alive = alive_;
  // Must come before the sources are replaced, since removing the listeners walks the old ones.
  disable();
  if (alive.expired()) return;
  def_ = &def;
  collectSources(mapBindings);
  if (wasEnabled) enable();
}

InputAction::~InputAction() {
  // Takes the listeners off without a canceled notification.
  if (enabled_) listen(false);
}

InputActionPhase InputAction::phase() const {
  if (!enabled_) return InputActionPhase::Disabled;
  // Started and Canceled are seen only in a notification's context; inside a started handler this
  // already answers Performed.
  return inProgress_ ? InputActionPhase::Performed : InputActionPhase::Waiting;
}

void InputAction::applyMask() {
  const auto& mask = map_->asset().bindingMask();
  for (Source& s : sources_) {
    if (!s.binding->isComposite) {
      s.live = !mask || s.binding->sharesGroup(*mask);
      continue;
    }
    // A composite counts as soon as one of its parts passes the mask; the parts that fail it are
    // left out one by one in read.
    s.live = false;
    for (std::size_t i = 0; i < s.parts.size(); ++i) {
      s.partLive[i] = !mask || s.parts[i]->sharesGroup(*mask);
      s.live = s.live || s.partLive[i];
    }
  }
}

void InputAction::listen(bool on) {
  // Removal goes to the devices the action registered with, not to whichever are current now. If
  // those are gone, there is nothing to take off.
  std::shared_ptr<InputDevices> devices = on ? InputDevices::current() : devices_.lock();
  if (!devices) {
    if (on)
      input_detail::warnOnce("no-input-system",
                             "input: an action was enabled with no input system running; it reports nothing");
    deviceLayer_ = nullptr;
    devices_.reset();
    return;
  }
  for (const Source& s : sources_) {
    // Adding follows the live flags, while removal goes through every source whatever its flag.
    if (!s.binding->isComposite) {
      if (s.live || !on)
        forEachSlot(*s.binding, [&](ControlSlot slot) {
          on ? devices->addListener(slot, this) : devices->removeListener(slot, this);
        });
      continue;
    }
    for (std::size_t i = 0; i < s.parts.size(); ++i)
      if (s.partLive[i] || !on)
        forEachSlot(*s.parts[i], [&](ControlSlot slot) {
          on ? devices->addListener(slot, this) : devices->removeListener(slot, this);
        });
  }
  if (on) {
    devices_ = devices;
    deviceLayer_ = devices.get();
  } else {
    devices_.reset();
    deviceLayer_ = nullptr;
  }
}

void InputAction::enable() {
  if (enabled_) return;
  enabled_ = true;
  ++serial_;
  // Has to precede listen, which reads the live flags set here.
  applyMask();
  listen(true);
  // A Value action reports a control that is already held at once; other types wait for the next
  // change.
  if (def_->type == "Value") evaluate();
}

void InputAction::disable() {
  if (!enabled_) return;
  enabled_ = false;
  ++serial_;
  listen(false);
  // The state is cleared before the notification, so a handler sees an action at rest and may
  // enable it again. Nothing follows the call, as the handler may also destroy the action.
  const bool wasInProgress = inProgress_;
  inProgress_ = false;
  value_ = {};
  magnitude_ = 0.0f;
  driver_ = -1;
  if (wasInProgress) fire(canceled, InputActionPhase::Canceled);
}

float InputAction::actuation(const InputBinding& b) const {
  const InputDevices& d = *deviceLayer_;
  const auto& allowed = map_->asset().devices();
  // A null filter means that the asset names no devices and any will do.
  const std::vector<InputDeviceRef>* filter = allowed ? &*allowed : nullptr;
  switch (b.control.device) {
    case InputControlPath::Device::Keyboard: {
      if (filter && std::find(filter->begin(), filter->end(), InputDeviceRef::keyboard()) == filter->end())
        return 0.0f;
      const auto& keys = b.control.key.keys;
      return d.keyHeld(keys[0]) || (keys[1] != Key::None && d.keyHeld(keys[1])) ? 1.0f : 0.0f;
    }
    case InputControlPath::Device::Gamepad:
      return d.padButtonHeld(b.control.button, false, filter) ? 1.0f : 0.0f;
    case InputControlPath::Device::XboxPad:
      return d.padButtonHeld(b.control.button, true, filter) ? 1.0f : 0.0f;
    case InputControlPath::Device::None:
      break;
  }
  return 0.0f;
}

InputAction::Reading InputAction::read(const Source& s) const {
  if (!s.live) return {};
  if (!s.binding->isComposite) {
    const float a = actuation(*s.binding);
    return {{a, 0.0f}, a};
  }
  // Each direction counts once, however many parts name it, so a doubled key cannot
  // make a vector longer than 1.
  float up = 0, down = 0, left = 0, right = 0;
  for (std::size_t i = 0; i < s.parts.size(); ++i) {
    if (!s.partLive[i]) continue;
    const float a = actuation(*s.parts[i]);
    switch (s.parts[i]->part) {
      case CompositePart::Up:
        up = std::max(up, a);
        break;
      case CompositePart::Down:
        down = std::max(down, a);
        break;
      case CompositePart::Left:
        left = std::max(left, a);
        break;
      case CompositePart::Right:
        right = std::max(right, a);
        break;
      case CompositePart::None:
        break;
    }
  }
  Vec2 v = partDirection(CompositePart::Up) * up + partDirection(CompositePart::Down) * down +
           partDirection(CompositePart::Left) * left + partDirection(CompositePart::Right) * right;
  // Opposite directions have cancelled out by now, so left and right with up give (0, 1). Up and
  // right give (1, 1), which is scaled to about (0.71, 0.71) to keep a diagonal no longer than a
  // straight push.
  if (v.x != 0.0f && v.y != 0.0f) v = v.normalized();
  return {v, v.magnitude()};
}

void InputAction::controlChanged() {
  if (enabled_ && deviceLayer_) evaluate();
}

void InputAction::evaluate() {
  if (!deviceLayer_) return;
  // Find the driving binding: the current one holds on unless beaten outright.
  int best = -1;
  Reading bestReading;
  Reading currentReading;
  for (std::size_t i = 0; i < sources_.size(); ++i) {
    const Reading r = read(sources_[i]);
    if (static_cast<int>(i) == driver_) currentReading = r;
    // The strict comparison lets the earlier source win a tie when nothing drives yet.
    if (r.magnitude > bestReading.magnitude) {
      best = static_cast<int>(i);
      bestReading = r;
    }
  }
  // On a tie the driver stays. If a key at 1 drives and a pad button also reaches 1, the key keeps
  // the action; once it is let go, the button takes over with the same value, and no notification
  // is sent.
  if (driver_ >= 0 && currentReading.magnitude > 0.0f && currentReading.magnitude >= bestReading.magnitude) {
    best = driver_;
    bestReading = currentReading;
  }
  driver_ = best;

  if (!inProgress_) {
    if (bestReading.magnitude <= 0.0f) return;
    // Set before firing, so that a handler whose actions lead back into evaluate finds the action
    // in progress and does not start it twice.
    inProgress_ = true;
    value_ = bestReading.value;
    magnitude_ = bestReading.magnitude;
    const unsigned serial = ++serial_;
    if (!fire(started, InputActionPhase::Started)) return;
    // A started handler that disabled the action, or changed a control, has already
    // brought about what follows.
    if (serial_ != serial || !enabled_) return;
    fire(performed, InputActionPhase::Performed);
    return;
  }
  if (bestReading.magnitude <= 0.0f) {
    inProgress_ = false;
    value_ = {};
    magnitude_ = 0.0f;
    ++serial_;
    fire(canceled, InputActionPhase::Canceled);
    return;
  }
  // Changes that leave the result equal are silent, such as a second key for a direction already
  // held.
  if (bestReading.value == value_ && bestReading.magnitude == magnitude_) return;
  value_ = bestReading.value;
  magnitude_ = bestReading.magnitude;
  ++serial_;
  fire(performed, InputActionPhase::Performed);
}

bool InputAction::fire(InputNotification& n, InputActionPhase phase) {
  const std::weak_ptr<void> alive = alive_;
  // The context holds copies of the value, so handlers called later in this dispatch still read
  // what this notification was about, even if an earlier one changed the action.
  const CallbackContext context(*this, phase, value_, magnitude_);
  return n.dispatch(context, alive);
}

}  // namespace engine
