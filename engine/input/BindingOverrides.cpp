/*
 * Translates a player's controls between text, rows and an action map's binding list. parse checks
 * the text and fills the rows, text writes them back, and controlsOf and rowsOf describe a map in
 * the same row and control names. applyTo uses all of these names to build a changed copy of the
 * map: untouched actions keep their bindings, while an overridden action is rebuilt whole, with
 * the directions that have no row of their own filled in from the base map.
 */
#include "engine/input/BindingOverrides.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine {

namespace {

// The order matters: rowsOf lists directions in it, and applyTo uses the same index for kParts and
// byPart.
constexpr std::array<std::pair<const char*, CompositePart>, 4> kParts = {{
    {"up", CompositePart::Up},
    {"down", CompositePart::Down},
    {"left", CompositePart::Left},
    {"right", CompositePart::Right},
}};

// "Move.up" -> ("Move", Up); "Jump" -> ("Jump", None).
std::pair<std::string_view, CompositePart> splitRow(std::string_view row) {
  const auto dot = row.find('.');
  if (dot == std::string_view::npos) return {row, CompositePart::None};
  const std::string_view part = row.substr(dot + 1);
  for (const auto& [name, p] : kParts)
    if (part == name) return {row.substr(0, dot), p};
  // An unknown part still yields its action, with None for the direction.
  return {row.substr(0, dot), CompositePart::None};
}

// Writes a binding in the form that bindingFor reads back. A key keeps its name from the path,
// while a pad button takes its name from the parsed button, so Gamepad and XboxPad bindings of one
// button give equal text. If a key path has no slash, npos + 1 wraps to 0 and the whole path is
// used.
std::string controlOf(const InputBinding& b) {
  switch (b.control.device) {
    case InputControlPath::Device::Keyboard:
      return "key:" + b.path.substr(b.path.find('/') + 1);
    case InputControlPath::Device::Gamepad:
    case InputControlPath::Device::XboxPad:
      return "pad:" + std::string(padButtonName(b.control.button));
    case InputControlPath::Device::None:
      break;
  }
  return {};
}

bool isComposed(const InputActionAssetData::Map& map, std::string_view action) {
  return std::any_of(map.bindings.begin(), map.bindings.end(),
                     [&](const InputBinding& b) { return b.isComposite && b.action == action; });
}

// Adds `group` to the ';'-separated `groups` unless it is there.
void addGroups(std::string& groups, const std::string& more) {
  std::string_view rest = more;
  while (!rest.empty()) {
    const auto cut = rest.find(';');
    const std::string one(rest.substr(0, cut));
    rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
    if (one.empty()) continue;
    // A scratch binding lends its sharesGroup, so membership is judged by the same test that
    // InputAction applies to its mask. With "A;B" held and "B;C" to add, the result is "A;B;C".
    InputBinding probe;
    probe.groups = groups;
    if (probe.sharesGroup(one)) continue;
    if (!groups.empty()) groups += ';';
    groups += one;
  }
}

// Expects a control that isControl accepts: both prefixes are four characters long, and the
// looked-up key or button is dereferenced without a test. A pad control becomes a Gamepad binding
// even if the map had it for an XboxPad, because the "pad:" form does not keep the kind.
InputBinding bindingFor(const std::string& control, const std::string& action, const std::string& keyGroups,
                        const std::string& padGroups) {
  InputBinding b;
  b.action = action;
  const std::string_view name = std::string_view(control).substr(4);
  if (control.starts_with("key:")) {
    b.path = "<Keyboard>/" + std::string(name);
    b.groups = keyGroups;
    b.control.device = InputControlPath::Device::Keyboard;
    b.control.key = *keyControlFromName(name);
  } else {
    b.path = "<Gamepad>/" + std::string(name);
    b.groups = padGroups;
    b.control.device = InputControlPath::Device::Gamepad;
    b.control.button = *padButtonFromName(name);
  }
  return b;
}

}  // namespace

bool BindingOverrides::isControl(std::string_view control) {
  if (control.starts_with("key:")) return keyControlFromName(control.substr(4)).has_value();
  if (control.starts_with("pad:")) return padButtonFromName(control.substr(4)).has_value();
  return false;
}

std::optional<BindingOverrides> BindingOverrides::parse(std::string_view text, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<BindingOverrides> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  Rows rows;
  while (!text.empty()) {
    const auto cut = text.find(';');
    const std::string_view entry = text.substr(0, cut);
    text = cut == std::string_view::npos ? std::string_view{} : text.substr(cut + 1);
    // Skips empty entries, so a trailing ';' or two in a row do no harm.
    if (entry.empty()) continue;
    const auto eq = entry.find('=');
    if (eq == std::string_view::npos || eq == 0)
      return fail("'" + std::string(entry) + "' is not \"row=controls\"");
    // Counts the rows held so far, before the lookup below, so once the limit is reached a further
    // entry is refused even if it repeats a row name.
    if (rows.size() >= kMaxRows) return fail("more than " + std::to_string(kMaxRows) + " rows");
    // The lookup creates the row even when nothing follows '=', which is how "Replay=" becomes a
    // row that unbinds. A row name given twice adds to the same list.
    std::vector<std::string>& controls = rows[std::string(entry.substr(0, eq))];
    std::string_view list = entry.substr(eq + 1);
    while (!list.empty()) {
      const auto comma = list.find(',');
      const std::string_view control = list.substr(0, comma);
      list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
      if (!isControl(control)) return fail("unknown control '" + std::string(control) + "'");
      if (controls.size() >= kMaxControlsPerRow)
        return fail("more than " + std::to_string(kMaxControlsPerRow) + " controls in one row");
      if (std::find(controls.begin(), controls.end(), control) == controls.end())
        controls.emplace_back(control);
    }
  }
  return BindingOverrides(std::move(rows));
}

std::string BindingOverrides::text() const {
  std::string out;
  for (const auto& [row, controls] : rows_) {
    if (!out.empty()) out += ';';
    out += row + '=';
    for (std::size_t i = 0; i < controls.size(); ++i) out += (i ? "," : "") + controls[i];
  }
  return out;
}

std::vector<std::string> BindingOverrides::controlsOf(const InputActionAssetData& data,
                                                      std::string_view row) {
  const auto [action, part] = splitRow(row);
  std::vector<std::string> out;
  for (const auto& map : data.maps)
    for (const InputBinding& b : map.bindings) {
      // A name without a direction has part None, so the bare name of an action bound only through
      // composites finds no controls here; its directions must be asked for one by one.
      if (b.action != action || b.isComposite || b.part != part) continue;
      std::string control = controlOf(b);
      if (!control.empty() && std::find(out.begin(), out.end(), control) == out.end())
        out.push_back(std::move(control));
    }
  return out;
}

std::vector<std::string> BindingOverrides::rowsOf(const InputActionAssetData& data) {
  std::vector<std::string> out;
  for (const auto& map : data.maps)
    for (const auto& action : map.actions) {
      if (!isComposed(map, action.name)) {
        out.push_back(action.name);
        continue;
      }
      for (const auto& [name, part] : kParts) out.push_back(action.name + "." + name);
    }
  return out;
}

std::shared_ptr<const InputActionAssetData> BindingOverrides::applyTo(
    const InputActionAssetData& base) const {
  // Only the copy is changed. Fallback controls are looked up in base, which stays whole while the
  // copy's maps are replaced one after the other.
  auto out = std::make_shared<InputActionAssetData>(base);
  for (auto& map : out->maps) {
    // Groups are gathered from the whole map, not per action, so an action that had no pad binding
    // before still gets usable groups when the player gives it one.
    std::string keyGroups, padGroups;
    for (const InputBinding& b : map.bindings) {
      if (b.control.device == InputControlPath::Device::Keyboard) addGroups(keyGroups, b.groups);
      if (b.control.device == InputControlPath::Device::Gamepad ||
          b.control.device == InputControlPath::Device::XboxPad)
        addGroups(padGroups, b.groups);
    }
    auto overridden = [&](const std::string& action) {
      // A row for a single direction marks the whole action: "Move.up" alone makes every binding
      // of Move be rebuilt.
      return std::any_of(rows_.begin(), rows_.end(),
                         [&](const auto& r) { return splitRow(r.first).first == action; });
    };
    std::vector<InputBinding> bindings;
    std::vector<std::string> done;
    for (const InputBinding& b : map.bindings) {
      if (!overridden(b.action)) {
        bindings.push_back(b);
        continue;
      }
      // The first binding of an overridden action puts all its new bindings in that place; its
      // later ones in the old list are dropped.
      if (std::find(done.begin(), done.end(), b.action) != done.end()) continue;
      done.push_back(b.action);
      auto controls = [&](const std::string& row) {
        const auto it = rows_.find(row);
        // A row present with an empty list stays empty. Only a missing row falls back to the map's
        // own controls.
        return it != rows_.end() ? it->second : controlsOf(base, row);
      };
      if (!isComposed(map, b.action)) {
        for (const std::string& c : controls(b.action))
          bindings.push_back(bindingFor(c, b.action, keyGroups, padGroups));
        continue;
      }
      // One composite per rank: the first composite takes each direction's first control.
      std::array<std::vector<std::string>, 4> byPart;
      std::size_t ranks = 0;
      for (std::size_t p = 0; p < kParts.size(); ++p) {
        byPart[p] = controls(b.action + "." + kParts[p].first);
        // The direction with the most controls sets the number of composites. With w and upArrow
        // for up and one key for each other direction, ranks is 2: the first composite has four
        // parts, the second only up.
        ranks = std::max(ranks, byPart[p].size());
      }
      for (std::size_t k = 0; k < ranks; ++k) {
        InputBinding composite;
        composite.name = "2DVector";
        composite.path = "2DVector";
        composite.action = b.action;
        composite.isComposite = true;
        // The composite must go in directly before its parts, because InputAction takes the run of
        // part bindings that follows a composite as belonging to it.
        bindings.push_back(composite);
        for (std::size_t p = 0; p < kParts.size(); ++p) {
          if (k >= byPart[p].size()) continue;
          InputBinding part = bindingFor(byPart[p][k], b.action, keyGroups, padGroups);
          part.name = kParts[p].first;
          part.isPartOfComposite = true;
          part.part = kParts[p].second;
          bindings.push_back(std::move(part));
        }
      }
    }
    // An overridden action the map binds nothing to gets its controls after the others.
    for (const auto& action : map.actions)
      if (overridden(action.name) && std::find(done.begin(), done.end(), action.name) == done.end())
        if (const auto it = rows_.find(action.name); it != rows_.end())
          for (const std::string& c : it->second)
            bindings.push_back(bindingFor(c, action.name, keyGroups, padGroups));
    // Replaced only at the end, since the loop above reads the old list by reference.
    map.bindings = std::move(bindings);
  }
  return out;
}

}  // namespace engine
