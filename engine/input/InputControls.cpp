/*
 * Translates between the names of controls and their numeric codes by means of two constant
 * tables: one row per keyboard name, and one pad name per button position. Lookups by name scan a
 * table from the front for an exact match, and the reverse functions read the same tables, so both
 * directions draw on one list. The compile-time checks tie the codes to SDL's numbers.
 */
#include "engine/input/InputControls.h"

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_scancode.h>

#include <array>
#include <iterator>

namespace engine {

// The key codes are SDL's scancodes and the pad buttons SDL's controller buttons, so the
// device layer can pass SDL's numbers through unchanged.
static_assert(static_cast<int>(Key::A) == SDL_SCANCODE_A && static_cast<int>(Key::Z) == SDL_SCANCODE_Z);
// Checking the last member of a run covers the implicit counting before it: Digit1 = 30 puts
// Digit0 at 39, after Digit9, and Enter = 40 puts Space at 44. An enumerator slipped into the run
// would shift these and stop the build.
static_assert(static_cast<int>(Key::Digit0) == SDL_SCANCODE_0 &&
              static_cast<int>(Key::Space) == SDL_SCANCODE_SPACE);
static_assert(static_cast<int>(Key::F12) == SDL_SCANCODE_F12 &&
              static_cast<int>(Key::UpArrow) == SDL_SCANCODE_UP);
// Numpad0 closes the run that starts at NumpadEnter = 88, so it lands on 98, after Numpad9 at 97.
static_assert(static_cast<int>(Key::Numpad0) == SDL_SCANCODE_KP_0 &&
              static_cast<int>(Key::Backquote) == SDL_SCANCODE_GRAVE);
static_assert(static_cast<int>(Key::RightMeta) == SDL_SCANCODE_RGUI && kKeyCount == SDL_NUM_SCANCODES);
static_assert(static_cast<int>(PadButton::South) == SDL_CONTROLLER_BUTTON_A);
static_assert(static_cast<int>(PadButton::West) == SDL_CONTROLLER_BUTTON_X);
static_assert(static_cast<int>(PadButton::Start) == SDL_CONTROLLER_BUTTON_START);
static_assert(static_cast<int>(PadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
// DpadRight is 14, so the count is 15. Codes 15 to 18 are the stick's directions, which are this
// facility's own and not SDL button numbers.
static_assert(kSdlPadButtonCount == SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1);

namespace {

struct NamedKey {
  std::string_view name;
  Key key;
  // None marks a single key; keyName relies on it to tell such rows from pairs.
  Key second = Key::None;
};

// Row order is the order keyControlNames returns. A pair shares its first key with a single row
// (LeftShift is in both "shift" and "leftShift"). LeftMeta and RightMeta have no row, so no name
// leads to them.
constexpr NamedKey kKeys[] = {
    {"a", Key::A},
    {"b", Key::B},
    {"c", Key::C},
    {"d", Key::D},
    {"e", Key::E},
    {"f", Key::F},
    {"g", Key::G},
    {"h", Key::H},
    {"i", Key::I},
    {"j", Key::J},
    {"k", Key::K},
    {"l", Key::L},
    {"m", Key::M},
    {"n", Key::N},
    {"o", Key::O},
    {"p", Key::P},
    {"q", Key::Q},
    {"r", Key::R},
    {"s", Key::S},
    {"t", Key::T},
    {"u", Key::U},
    {"v", Key::V},
    {"w", Key::W},
    {"x", Key::X},
    {"y", Key::Y},
    {"z", Key::Z},
    {"0", Key::Digit0},
    {"1", Key::Digit1},
    {"2", Key::Digit2},
    {"3", Key::Digit3},
    {"4", Key::Digit4},
    {"5", Key::Digit5},
    {"6", Key::Digit6},
    {"7", Key::Digit7},
    {"8", Key::Digit8},
    {"9", Key::Digit9},
    {"space", Key::Space},
    {"enter", Key::Enter},
    {"escape", Key::Escape},
    {"tab", Key::Tab},
    {"backspace", Key::Backspace},
    {"upArrow", Key::UpArrow},
    {"downArrow", Key::DownArrow},
    {"leftArrow", Key::LeftArrow},
    {"rightArrow", Key::RightArrow},
    {"shift", Key::LeftShift, Key::RightShift},
    {"leftShift", Key::LeftShift},
    {"rightShift", Key::RightShift},
    {"ctrl", Key::LeftCtrl, Key::RightCtrl},
    {"leftCtrl", Key::LeftCtrl},
    {"rightCtrl", Key::RightCtrl},
    {"alt", Key::LeftAlt, Key::RightAlt},
    {"leftAlt", Key::LeftAlt},
    {"rightAlt", Key::RightAlt},
    {"f1", Key::F1},
    {"f2", Key::F2},
    {"f3", Key::F3},
    {"f4", Key::F4},
    {"f5", Key::F5},
    {"f6", Key::F6},
    {"f7", Key::F7},
    {"f8", Key::F8},
    {"f9", Key::F9},
    {"f10", Key::F10},
    {"f11", Key::F11},
    {"f12", Key::F12},
    {"minus", Key::Minus},
    {"equals", Key::Equals},
    {"leftBracket", Key::LeftBracket},
    {"rightBracket", Key::RightBracket},
    {"backslash", Key::Backslash},
    {"semicolon", Key::Semicolon},
    {"quote", Key::Quote},
    {"backquote", Key::Backquote},
    {"comma", Key::Comma},
    {"period", Key::Period},
    {"slash", Key::Slash},
    {"insert", Key::Insert},
    {"delete", Key::Delete},
    {"home", Key::Home},
    {"end", Key::End},
    {"pageUp", Key::PageUp},
    {"pageDown", Key::PageDown},
    {"numpadEnter", Key::NumpadEnter},
    {"numpad0", Key::Numpad0},
    {"numpad1", Key::Numpad1},
    {"numpad2", Key::Numpad2},
    {"numpad3", Key::Numpad3},
    {"numpad4", Key::Numpad4},
    {"numpad5", Key::Numpad5},
    {"numpad6", Key::Numpad6},
    {"numpad7", Key::Numpad7},
    {"numpad8", Key::Numpad8},
    {"numpad9", Key::Numpad9},
};

// The position is the PadButton value, so the order must follow the enum: index 7 is LeftStick,
// index 15 LeftStickUp. A name too few would still compile and leave an empty view at the end.
constexpr std::array<std::string_view, kPadButtonCount> kPadNames = {
    "buttonSouth",   "buttonEast",    "buttonWest",     "buttonNorth",     "select",
    "guide",         "start",         "leftStickPress", "rightStickPress", "leftShoulder",
    "rightShoulder", "dpadUp",        "dpadDown",       "dpadLeft",        "dpadRight",
    "leftStickUp",   "leftStickDown", "leftStickLeft",  "leftStickRight",
};

}  // namespace

std::optional<KeyControl> keyControlFromName(std::string_view name) {
  // "shift" yields {LeftShift, RightShift}, while "w" yields {W, None}. Case counts, so "W" finds
  // nothing.
  for (const auto& k : kKeys)
    if (k.name == name) return KeyControl{{k.key, k.second}};
  return std::nullopt;
}

std::optional<PadButton> padButtonFromName(std::string_view name) {
  // The index found is the code itself: "dpadUp" sits at 11, which is PadButton::DpadUp.
  for (std::size_t i = 0; i < kPadNames.size(); ++i)
    if (kPadNames[i] == name) return static_cast<PadButton>(i);
  return std::nullopt;
}

std::string_view keyName(Key key) {
  // Pair rows are skipped; otherwise LeftShift would come back as "shift", whose row stands before
  // "leftShift".
  for (const auto& k : kKeys)
    if (k.key == key && k.second == Key::None) return k.name;
  return {};
}

std::string_view padButtonName(PadButton button) {
  const auto i = static_cast<std::size_t>(button);
  // A value cast from a number outside the enum gives an empty name instead of a read past the
  // table.
  return i < kPadNames.size() ? kPadNames[i] : std::string_view{};
}

std::vector<std::string_view> keyControlNames() {
  std::vector<std::string_view> names;
  names.reserve(std::size(kKeys));
  // The views point at string literals, so they stay valid after the vector is gone.
  for (const auto& k : kKeys) names.push_back(k.name);
  return names;
}

std::vector<std::string_view> padButtonNames() { return {kPadNames.begin(), kPadNames.end()}; }

}  // namespace engine
