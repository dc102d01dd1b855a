/*
 * Turns bound controls into short text for prompts. bindingLabel cuts the device part off a
 * binding's path and words the rest for a keyboard or a pad; actionLabel runs it over an action's
 * bindings, drops repeats and joins keys before pads.
 */
#include "engine/input/BindingLabel.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Key names whose label is not the path's own word with a capital first letter.
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kKeyLabels{{
    {"escape", "Esc"},
    {"upArrow", "Up"},
    {"downArrow", "Down"},
    {"leftArrow", "Left"},
    {"rightArrow", "Right"},
    {"leftShift", "Left Shift"},
    {"rightShift", "Right Shift"},
    {"leftCtrl", "Left Ctrl"},
    {"rightCtrl", "Right Ctrl"},
}};

// Lowers the whole word before raising its first letter, so "pageUp" gives "Pageup"; a key name
// that needs inner capitals or a space belongs in kKeyLabels.
std::string capitalised(std::string_view word) {
  std::string out(word);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

// "buttonSouth" -> "south", "leftStickPress" -> "left stick press".
std::string padWords(std::string_view control) {
  constexpr std::string_view kButton = "button";
  // The size test keeps a control named just "button" from ending up as an empty label.
  if (control.substr(0, kButton.size()) == kButton && control.size() > kButton.size())
    control.remove_prefix(kButton.size());
  std::string out;
  for (char c : control) {
    // With the prefix gone "South" starts with a capital; the test on out keeps that from putting
    // a space in front.
    if (std::isupper(static_cast<unsigned char>(c)) && !out.empty()) out += ' ';
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

}  // namespace

std::string bindingLabel(const InputBinding& binding) {
  if (binding.isComposite || binding.control.device == InputControlPath::Device::None) return {};
  const std::string_view path = binding.path;
  const std::size_t slash = path.find('/');
  // A path without a slash is taken whole.
  const std::string_view control = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (binding.control.device != InputControlPath::Device::Keyboard) return "pad " + padWords(control);
  for (const auto& [name, label] : kKeyLabels)
    if (control == name) return std::string(label);
  return capitalised(control);
}

std::string actionLabel(const InputAction& action, std::string_view separator) {
  std::vector<std::string> keys, pads;
  for (const InputBinding* b : action.bindings()) {
    std::string label = bindingLabel(*b);
    if (label.empty()) continue;
    auto& list = b->control.device == InputControlPath::Device::Keyboard ? keys : pads;
    // Labels leave out the pad kind, so one button bound for two kinds of pad is listed once.
    if (std::find(list.begin(), list.end(), label) == list.end()) list.push_back(std::move(label));
  }
  std::string out;
  for (const auto* list : {&keys, &pads})
    for (const std::string& label : *list) {
      if (!out.empty()) out += separator;
      out += label;
    }
  return out;
}

}  // namespace engine
