#pragma once
// Plays an animation controller on its object: holds the parameter values, the current state
// and how long it has run, and tells the renderer which sprite to show (currentSprite) and the
// camera how far to shake (currentOffset).
//
// Once per frame, in LateUpdate (after every Update, tween and routine, so parameters set this
// frame count at once), the state's time advances by the frame time and the transitions are
// tried in file order; the first whose conditions hold (and, with atClipEnd, whose clip has
// played out) is taken, the triggers it tested are used up, and the new state's clip starts
// from its first frame. At most one transition per frame. A trigger nobody takes stays raised.
//
// A missing or malformed controller file is reported once; the animator then does nothing and
// reads as showing no sprite. Setting a parameter the controller does not have is ignored with
// one warning per name.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimController.h"
#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Animator : public Component {
 public:
  /// The controller to play: assets/anim/<name>.json. Read when the component wakes (and again
  /// whenever the name is changed later).
  AnimRef controller;

  /// Sets a bool parameter.
  void setBool(std::string_view name, bool value);
  /// A bool parameter's value (false when unknown); for a trigger, whether it is raised.
  bool getBool(std::string_view name) const;
  /// Raises a trigger; it stays raised until a transition that tests it is taken.
  void setTrigger(std::string_view name);
  /// Lowers a trigger that no transition has taken yet.
  void resetTrigger(std::string_view name);

  /// The sprite to show now; an empty name when there is no controller or the state plays an
  /// offset clip (the object's own sprite stays).
  const SpriteRef& currentSprite() const;
  /// How far the current offset clip moves the object now (world units); (0, 0) otherwise.
  Vec2 currentOffset() const;
  /// Name of the current state; empty without a controller.
  const std::string& currentState() const;
  /// Seconds the current state has been playing.
  double stateTime() const { return stateTime_; }
  /// Whether a controller was loaded.
  bool hasController() const { return data_ != nullptr; }

  /// Advances by `dt` seconds and takes at most one transition (LateUpdate calls this with the
  /// frame time).
  void advance(double dt);

 protected:
  void awake() override;
  void lateUpdate() override;

 private:
  bool ensureLoaded();
  // Index of a parameter of the wanted type, or -1 (with one warning per unknown name).
  int param(std::string_view name, AnimController::Parameter::Type type) const;
  void enter(std::size_t state);

  std::shared_ptr<const AnimController> data_;
  std::string loadedName_;
  bool loadTried_ = false;
  std::vector<bool> values_;  // per parameter: a bool's value, or whether a trigger is raised
  std::size_t state_ = 0;
  double stateTime_ = 0.0;
};

}  // namespace engine
