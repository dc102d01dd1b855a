#pragma once
// The player's controls as the Controls panel edits them: for each row (an action, or one
// direction of Move) its keys and pad buttons, starting from the built-in action map. Picking a
// control for a row replaces the row's first control of that kind; a control another row uses
// is swapped (that row gets the old one) or taken from it, never held twice. The pad layout
// gives a pad everything in one go; Reset goes back to the built-in map.
//
// Controls are written as BindingOverrides writes them ("key:z", "pad:buttonSouth").

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/BindingOverrides.h"
#include "engine/input/InputActionAssetData.h"

class ControlsLayout {
 public:
  /// Which kind of control a pick replaces.
  enum class Kind { Key, Pad };
  /// One row of the panel.
  struct Row {
    std::string name;   ///< the row as overrides name it ("Move.up", "Jump")
    std::string label;  ///< what the panel shows ("Move up", "Jump")
  };

  /// The panel's rows, in the order it lists them.
  static const std::vector<Row>& rows();

  /// Starts from `builtIn` with `stored` laid over it.
  ControlsLayout(std::shared_ptr<const engine::InputActionAssetData> builtIn,
                 const engine::BindingOverrides& stored);

  /// The row's controls now, keys first as the map orders them.
  const std::vector<std::string>& controls(std::string_view row) const;
  /// The row's controls of one kind.
  std::vector<std::string> controls(std::string_view row, Kind kind) const;
  /// Binds `control` to `row` in place of its first control of that kind (see the top). An
  /// unknown row or control changes nothing and returns false.
  bool pick(std::string_view row, const std::string& control);
  /// Gives the pad its own full layout: d-pad and left stick move, south jumps, west attacks
  /// (and saves, as the keyboard's attack keys do), right shoulder and north replay, Back
  /// quits, Start pauses. Keys stay as they are.
  void takePadLayout();
  /// Back to the built-in map.
  void reset();

  /// Only the rows that differ from the built-in map; empty when none does.
  engine::BindingOverrides overrides() const;

  /// Whether two controls act alike: the same pad button, or keys that share a key ("shift"
  /// and "leftShift").
  static bool sameControl(std::string_view a, std::string_view b);
  /// How the panel writes a control: "Space", "Shift", "pad south".
  static std::string labelOf(const std::string& control);

 private:
  struct Entry {
    std::string row;
    std::vector<std::string> controls;
  };
  Entry* find(std::string_view row);
  const Entry* find(std::string_view row) const;

  std::shared_ptr<const engine::InputActionAssetData> builtIn_;
  std::vector<Entry> entries_;
};
