#pragma once
// A live action of a built action map: it watches the controls its bindings name and reports
// started, performed and canceled to its handlers.
//
//   started, then performed   a bound control leaves rest (the actuation becomes > 0)
//   performed                 the value changes while the actuation stays > 0
//   canceled                  the actuation returns to 0, or the action is disabled meanwhile
//
// Every binding is live at once, whatever its group (unless the asset has a binding mask).
// While several bindings are actuated, one drives the value: the one driving keeps driving
// until another one's actuation is strictly larger or it returns to rest; then the largest
// takes over (the first in binding order among equals). A binding reads the largest actuation
// of the devices it matches, so two pads holding the same button count as one.
//
// A 2D-vector composite sums its parts (up (0, 1), down (0, -1), left (-1, 0), right (1, 0)),
// normalises a diagonal to length 1, and its actuation is the length of the result: opposite
// keys cancel to rest.
//
// A "Button" action enabled while a bound control is already held reports nothing until one
// of its controls changes, so a key held across a scene reload does not act again. A "Value"
// action reports started and performed at once when enabled while actuated.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/CallbackContext.h"
#include "engine/input/InputActionAssetData.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputNotification.h"

namespace engine {

class InputActionMap;

class InputAction : private ControlListener {
 public:
  /// Made by its map; the bindings are those of the map that feed this action.
  InputAction(InputActionMap& map, const InputActionAssetData::Action& def,
              const std::vector<InputBinding>& mapBindings);
  /// Stops listening without notifications (handlers must not run inside a destructor).
  ~InputAction() override;
  InputAction(const InputAction&) = delete;
  InputAction& operator=(const InputAction&) = delete;

  /// The action's name in its map ("Jump").
  const std::string& name() const { return def_->name; }
  /// "Button" or "Value".
  const std::string& type() const { return def_->type; }
  /// The GUID text of the action; informative only.
  const std::string& id() const { return def_->id; }
  /// As written in the text ("Button"); informative only.
  const std::string& expectedControlType() const { return def_->expectedControlType; }
  /// The map this action belongs to.
  InputActionMap& actionMap() const { return *map_; }
  /// The map's bindings that feed this action, in order (a composite and then its parts).
  const std::vector<const InputBinding*>& bindings() const { return bindingList_; }

  /// Starts reporting, against the device layer of the current input system (warns once and
  /// stays silent when there is none). Enabling an enabled action does nothing.
  void enable();
  /// Stops reporting; an action in progress reports canceled first. Disabling a disabled
  /// action does nothing.
  void disable();
  bool enabled() const { return enabled_; }
  /// Takes its definition and bindings from new data of the same action (a player's own
  /// controls): an enabled action stops (reporting canceled when in progress) and starts
  /// again on the new bindings, so a control held meanwhile acts once it is pressed anew.
  void rebind(const InputActionAssetData::Action& def, const std::vector<InputBinding>& mapBindings);

  /// Disabled, Waiting, or Performed while a bound control is actuated.
  InputActionPhase phase() const;
  /// The current value (see CallbackContext); (0, 0) at rest.
  Vec2 readVec2() const { return value_; }
  float readFloat() const { return magnitude_; }
  /// Whether the action is actuated now.
  bool isPressed() const { return inProgress_; }

  /// A bound control left rest (always followed by performed).
  InputNotification started;
  /// The value became non-zero or changed while non-zero.
  InputNotification performed;
  /// The value returned to zero, or the action was disabled while in progress.
  InputNotification canceled;

 private:
  // One binding, or a composite with its parts.
  struct Source {
    const InputBinding* binding;
    std::vector<const InputBinding*> parts;  // composite only
    bool live = true;                        // passes the asset's binding mask
    std::vector<bool> partLive;
  };
  struct Reading {
    Vec2 value;
    float magnitude = 0.0f;
  };

  void collectSources(const std::vector<InputBinding>& mapBindings);
  void controlChanged() override;
  void listen(bool on);
  void applyMask();
  float actuation(const InputBinding& b) const;
  Reading read(const Source& s) const;
  void evaluate();
  // Fires one notification; false when a handler destroyed this action.
  bool fire(InputNotification& n, InputActionPhase phase);

  InputActionMap* map_;
  const InputActionAssetData::Action* def_;
  std::vector<const InputBinding*> bindingList_;
  std::vector<Source> sources_;
  std::weak_ptr<InputDevices> devices_;
  InputDevices* deviceLayer_ = nullptr;  // valid while listening: it calls us, so it is alive
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  Vec2 value_;
  float magnitude_ = 0.0f;
  int driver_ = -1;      // index into sources_ of the binding that drives the value
  unsigned serial_ = 0;  // bumped on every change of state, to notice changes made by handlers
  bool enabled_ = false;
  bool inProgress_ = false;
};

}  // namespace engine
