#pragma once
// The controls the input facility knows: keyboard keys by position (scancode) and game-pad
// buttons by position, with the names that action-map paths and input scripts use for them.
// See docs/input.md for the full list of names.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

/// A keyboard key by its position on the keyboard (a USB usage code, which is also SDL's
/// scancode), so WASD stays WASD on every layout.
enum class Key : std::uint16_t {
  None = 0,
  A = 4,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Digit1 = 30,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  Digit0,
  Enter = 40,
  Escape,
  Backspace,
  Tab,
  Space,
  Minus,
  Equals,
  LeftBracket,
  RightBracket,
  Backslash,
  Semicolon = 51,
  Quote,
  Backquote,
  Comma,
  Period,
  Slash,
  F1 = 58,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Insert = 73,
  Home,
  PageUp,
  Delete,
  End,
  PageDown,
  RightArrow,
  LeftArrow,
  DownArrow,
  UpArrow,
  NumpadEnter = 88,
  Numpad1,
  Numpad2,
  Numpad3,
  Numpad4,
  Numpad5,
  Numpad6,
  Numpad7,
  Numpad8,
  Numpad9,
  Numpad0,
  LeftCtrl = 224,
  LeftShift,
  LeftAlt,
  LeftMeta,
  RightCtrl,
  RightShift,
  RightAlt,
  RightMeta,
};

/// Number of key codes the keyboard state holds; every Key is below it.
inline constexpr int kKeyCount = 512;

/// A game-pad button by its position on an Xbox-style layout (south = A, west = X, whatever
/// the pad prints on it). The values up to DpadRight follow SDL's game-controller buttons; after
/// them come the left stick's four directions, each held while the stick is pushed more than
/// half-way that way, so menus and recordings treat the stick as a d-pad.
enum class PadButton : std::uint8_t {
  South = 0,
  East,
  West,
  North,
  Select,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  LeftStickUp,
  LeftStickDown,
  LeftStickLeft,
  LeftStickRight,
};

/// Number of SDL's controller buttons we take (SDL knows a few more it never maps for us, such
/// as paddles; those are ignored): South to DpadRight.
inline constexpr int kSdlPadButtonCount = 15;
/// Number of pad button codes, the stick's directions included; every PadButton is below it.
inline constexpr int kPadButtonCount = kSdlPadButtonCount + 4;
/// Whether `button` is one of the left stick's directions rather than a button SDL reports.
constexpr bool isStickDirection(PadButton button) { return static_cast<int>(button) >= kSdlPadButtonCount; }

/// One keyboard control name: a single key, or a pair that acts as one ("shift": either shift).
struct KeyControl {
  Key keys[2] = {Key::None, Key::None};  // the second is None for a single key
  /// The key an input script presses for this name (the left one of a pair).
  Key scripted() const { return keys[0]; }
};

/// The keyboard control for a name such as "w", "space", "upArrow", "shift", or nullopt.
std::optional<KeyControl> keyControlFromName(std::string_view name);
/// The pad button for a name such as "buttonSouth" or "dpadUp", or nullopt.
std::optional<PadButton> padButtonFromName(std::string_view name);
/// The name of a key ("w", "leftShift"), or "" for a code without a name.
std::string_view keyName(Key key);
/// The name of a pad button ("buttonSouth").
std::string_view padButtonName(PadButton button);
/// Every keyboard control name, in the order of docs/input.md (for tools and error messages).
std::vector<std::string_view> keyControlNames();
/// Every pad button name.
std::vector<std::string_view> padButtonNames();

}  // namespace engine
