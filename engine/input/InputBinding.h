#pragma once
// One entry of an action map's binding list, as the action-map text writes it, with its path
// already resolved to a control. A composite entry ("2DVector") owns the part entries that
// follow it; it has no control of its own.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputControls.h"

namespace engine {

/// What a binding path points at, once resolved.
struct InputControlPath {
  /// Which devices the path accepts.
  enum class Device : std::uint8_t {
    None,      ///< a composite entry: no control of its own
    Keyboard,  ///< "<Keyboard>/..."
    Gamepad,   ///< "<Gamepad>/...": every pad
    XboxPad,   ///< "<XInputController>/...": Xbox-type pads only
  };
  Device device = Device::None;
  KeyControl key;                       ///< for Keyboard: the key (or either key of a pair)
  PadButton button = PadButton::South;  ///< for Gamepad and XboxPad
};

/// A part of a 2D-vector composite.
enum class CompositePart : std::uint8_t { None, Up, Down, Left, Right };

struct InputBinding {
  std::string name;          ///< "WASD" for a composite, "up".."right" for its parts, often ""
  std::string id;            ///< GUID text; nothing looks a binding up by it
  std::string path;          ///< "<Keyboard>/w", "<Gamepad>/buttonSouth", or "2DVector"
  std::string interactions;  ///< always "" (the facility has none)
  std::string processors;    ///< always "" (the facility has none)
  std::string groups;        ///< control-scheme groups, ';'-separated ("" for none)
  std::string action;        ///< name of the action it feeds
  bool isComposite = false;
  bool isPartOfComposite = false;

  InputControlPath control;                  ///< resolved path (Device::None for a composite)
  CompositePart part = CompositePart::None;  ///< for a part entry: which direction it adds

  /// Whether one of the ';'-separated `groups` is one of this binding's groups (whole names,
  /// case-sensitive). A binding with no group is in none.
  bool sharesGroup(std::string_view groups) const;
};

}  // namespace engine
