/*
 * Fills the places in a line with the labels of the controls bound now. fill walks the line from
 * brace to brace and hands each place to place, which checks the row names and lets named collect
 * and join the labels from a ControlsLayout. build makes that layout fresh from the built-in map
 * and the player's controls and writes the result to the Text on the same object. It also notes
 * the controls change count, which update compares with the current one, so the text is rebuilt
 * only after a change or on enabling.
 */
#include "menus/BindingsText.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "menus/ControlsLayout.h"
#include "player/input/PlayerInputActions.h"

namespace {

using Kind = ControlsLayout::Kind;

bool isRow(const std::string& row) {
  const auto& rows = ControlsLayout::rows();
  return std::any_of(rows.begin(), rows.end(), [&](const ControlsLayout::Row& r) { return r.name == row; });
}

std::vector<std::string> labels(const ControlsLayout& layout, const std::string& row, Kind kind) {
  std::vector<std::string> out;
  for (const std::string& c : layout.controls(row, kind)) {
    std::string label = ControlsLayout::labelOf(c);
    // The pad's own words read alone ("south jumps"); a key's label is its name.
    if (kind == Kind::Pad && label.rfind("pad ", 0) == 0) label.erase(0, 4);
    // Two controls can end up with the same label; the first keeps its position and later ones are
    // dropped.
    if (std::find(out.begin(), out.end(), label) == out.end()) out.push_back(std::move(label));
  }
  return out;
}

std::string joined(const std::vector<std::string>& parts, const char* separator) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : separator) + p;
  return out;
}

// One row's controls of a kind, or several rows' taken in pairs: "A / D or Left / Right".
std::string named(const ControlsLayout& layout, const std::vector<std::string>& rows, Kind kind) {
  std::vector<std::vector<std::string>> lists;
  std::size_t longest = 0;
  for (const std::string& row : rows) {
    lists.push_back(labels(layout, row, kind));
    longest = std::max(longest, lists.back().size());
  }
  // A single row is joined flat: treated as sets, its keys would each form a set of one and read
  // "A or Left". lists[0] needs at least one row, which place provides.
  if (rows.size() == 1) return joined(lists[0], " / ");
  std::vector<std::string> sets;
  // Set i takes the i-th label of each row: with A, Left and D, Right, i = 0 gives "A / D" and i =
  // 1 "Left / Right". A shorter list drops out of the later sets, so A, Left with D alone gives "A
  // / D or Left".
  for (std::size_t i = 0; i < longest; ++i) {
    std::vector<std::string> set;
    for (const auto& list : lists)
      if (i < list.size()) set.push_back(list[i]);
    sets.push_back(joined(set, " / "));
  }
  return joined(sets, " or ");
}

// The text of one place ("controls:Jump", without its braces); `ok` false when it is bad.
std::string place(const ControlsLayout& layout, const std::string& inside, bool& ok) {
  ok = false;
  const std::size_t colon = inside.find(':');
  if (colon == std::string::npos) return {};
  const std::string kind = inside.substr(0, colon);
  std::vector<std::string> rows;
  for (std::size_t at = colon + 1;;) {
    const std::size_t plus = inside.find('+', at);
    // In "keys:Move.left+Move.right" the first name starts at 5 and the plus is at 14, so 9
    // characters are taken and the next name starts at 15. An empty name, as after a trailing
    // plus, is no row and fails the check below.
    rows.push_back(inside.substr(at, plus == std::string::npos ? std::string::npos : plus - at));
    if (!isRow(rows.back())) return {};
    if (plus == std::string::npos) break;
    at = plus + 1;
  }
  // From here the rows are known, so a row without controls is still a good place and gets words
  // such as "no key". An unknown kind turns this back to false at the end.
  ok = true;
  if (kind == "keys") {
    const std::string keys = named(layout, rows, Kind::Key);
    return keys.empty() ? "no key" : keys;
  }
  if (kind == "pad") {
    const std::string pads = named(layout, rows, Kind::Pad);
    return pads.empty() ? "no button" : pads;
  }
  if (kind == "controls") {
    const std::string keys = named(layout, rows, Kind::Key);
    const std::string pads = named(layout, rows, Kind::Pad);
    if (keys.empty() && pads.empty()) return "not bound";
    if (pads.empty()) return keys;
    return (keys.empty() ? "" : keys + "  \u00b7  ") + "pad " + pads;
  }
  ok = false;
  return {};
}

}  // namespace

std::string BindingsText::fill(const std::string& line, const ControlsLayout& layout, std::string* problem) {
  if (problem) problem->clear();
  std::string out;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t open = line.find('{', at);
    // Without a complete pair of braces ahead, the rest of the line is copied as it stands.
    const std::size_t close = open == std::string::npos ? std::string::npos : line.find('}', open);
    if (close == std::string::npos) {
      out += line.substr(at);
      break;
    }
    out += line.substr(at, open - at);
    const std::string whole = line.substr(open, close + 1 - open);
    bool ok = false;
    const std::string text = place(layout, whole.substr(1, whole.size() - 2), ok);
    if (!ok && problem && problem->empty()) *problem = whole;
    out += ok ? text : whole;
    at = close + 1;
  }
  return out;
}

void BindingsText::onEnable() { build(); }

void BindingsText::update() {
  if (PlayerInputActions::controlsChangeCount() != builtFor_) build();
}

void BindingsText::build() {
  // Noted before the Text is looked for, so an object without one is tried again at the next
  // change and not on each update.
  builtFor_ = PlayerInputActions::controlsChangeCount();
  engine::Text* text = object().getComponent<engine::Text>();
  if (!text) {
    // Both warnings share warned_, so a component gives one warning at most, whichever comes
    // first.
    if (!std::exchange(warned_, true))
      engine().log().warn("BindingsText on '" + object().name() + "': no Text on the object");
    return;
  }
  std::string problem;
  text->text =
      fill(line, ControlsLayout(PlayerInputActions::builtInData(), PlayerInputActions::playerControls()),
           &problem);
  if (!problem.empty() && !std::exchange(warned_, true))
    engine().log().warn(
        "BindingsText on '" + object().name() + "': " + problem +
        " names no controls row (keys:, pad: or controls: and rows such as Jump or Move.left)");
}
