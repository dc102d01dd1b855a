#pragma once
// What a handler of an action notification receives: which action, which notification, and the
// action's value at that moment.

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class InputAction;

/// Where an action stands. A notification's context carries Started, Performed or Canceled.
enum class InputActionPhase : std::uint8_t {
  Disabled,   ///< the action is switched off and reports nothing
  Waiting,    ///< enabled; no bound control is actuated
  Started,    ///< a bound control has just left rest (always followed by Performed)
  Performed,  ///< actuated; the value is live
  Canceled,   ///< the actuation has just returned to zero (or the action was disabled)
};

class CallbackContext {
 public:
  /// Made by the action that reports; `magnitude` is the actuation (0 to 1).
  CallbackContext(InputAction& action, InputActionPhase phase, Vec2 value, float magnitude)
      : action_(&action), phase_(phase), value_(value), magnitude_(magnitude) {}

  /// The action that reports.
  InputAction& action() const { return *action_; }
  /// Started, Performed or Canceled.
  InputActionPhase phase() const { return phase_; }
  /// Which notification this is.
  bool started() const { return phase_ == InputActionPhase::Started; }
  bool performed() const { return phase_ == InputActionPhase::Performed; }
  bool canceled() const { return phase_ == InputActionPhase::Canceled; }

  /// The value as a 2D vector: a composite's vector, or (actuation, 0) for a single control;
  /// (0, 0) when canceled.
  Vec2 readVec2() const { return value_; }
  /// The value as one number: a single control's actuation (0 to 1), or the length of a
  /// composite's vector; 0 when canceled.
  float readFloat() const { return magnitude_; }

 private:
  InputAction* action_;
  InputActionPhase phase_;
  Vec2 value_;
  float magnitude_;
};

}  // namespace engine
