/*
 * Holds each row's controls as "key:" or "pad:" strings and edits them. The constructor fills the
 * entries through reset, then replaces whole rows with the stored ones; pick, takePadLayout and
 * reset change the entries in place. overrides compares them with the built-in map and returns the
 * rows that differ. Edits stay in this object until a caller passes those overrides on. Each list
 * keeps its keys before its pad buttons, which lets an unchanged row compare equal to its built-in
 * list.
 */
#include "menus/ControlsLayout.h"

#include <algorithm>

#include "engine/input/BindingLabel.h"
#include "engine/input/InputControls.h"

namespace {

bool isKey(std::string_view control) { return control.starts_with("key:"); }

// Whatever does not start with "key:" counts as a pad control.
ControlsLayout::Kind kindOf(std::string_view control) {
  return isKey(control) ? ControlsLayout::Kind::Key : ControlsLayout::Kind::Pad;
}

// Keys before pad buttons, each kind in its own order: as the panel shows a row.
std::vector<std::string> keysFirst(std::vector<std::string> controls) {
  // The partition must be stable, since pick replaces the first control of a kind: pad:start,
  // key:p, key:z becomes key:p, key:z, pad:start.
  std::stable_partition(controls.begin(), controls.end(), [](const std::string& c) { return isKey(c); });
  return controls;
}

}  // namespace

const std::vector<ControlsLayout::Row>& ControlsLayout::rows() {
  static const std::vector<Row> kRows = {
      {"Move.up", "Move up"},     {"Move.down", "Move down"},
      {"Move.left", "Move left"}, {"Move.right", "Move right"},
      {"Jump", "Jump"},           {"Attack", "Strike and shoot"},
      {"Save", "Save"},           {"Replay", "Replay"},
      {"Quit", "Quit"},           {"Pause", "Pause"},
  };
  return kRows;
}

ControlsLayout::ControlsLayout(std::shared_ptr<const engine::InputActionAssetData> builtIn,
                               const engine::BindingOverrides& stored)
    : builtIn_(std::move(builtIn)) {
  // The entries must exist before the loop, because find searches them. A stored row replaces the
  // built-in list as a whole, even with an empty one, and a stored name that is no row here is
  // skipped.
  reset();
  for (const auto& [row, controls] : stored.rows())
    if (Entry* e = find(row)) e->controls = keysFirst(controls);
}

ControlsLayout::Entry* ControlsLayout::find(std::string_view row) {
  const auto it =
      std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.row == row; });
  return it == entries_.end() ? nullptr : &*it;
}

const ControlsLayout::Entry* ControlsLayout::find(std::string_view row) const {
  return const_cast<ControlsLayout*>(this)->find(row);
}

const std::vector<std::string>& ControlsLayout::controls(std::string_view row) const {
  // An unknown row needs an empty list that outlives the call, as a reference is returned.
  static const std::vector<std::string> kNone;
  const Entry* e = find(row);
  return e ? e->controls : kNone;
}

std::vector<std::string> ControlsLayout::controls(std::string_view row, Kind kind) const {
  std::vector<std::string> out;
  for (const std::string& c : controls(row))
    if (kindOf(c) == kind) out.push_back(c);
  return out;
}

bool ControlsLayout::sameControl(std::string_view a, std::string_view b) {
  if (a == b) return true;
  if (!isKey(a) || !isKey(b)) return false;
  const auto ka = engine::keyControlFromName(a.substr(4));
  const auto kb = engine::keyControlFromName(b.substr(4));
  if (!ka || !kb) return false;
  // One key name can stand for several keys, so any key in common makes the two alike. Key::None
  // is passed over, or two names that both list it would match.
  for (engine::Key x : ka->keys)
    for (engine::Key y : kb->keys)
      if (x != engine::Key::None && x == y) return true;
  return false;
}

bool ControlsLayout::pick(std::string_view row, const std::string& control) {
  Entry* target = find(row);
  if (!target || !engine::BindingOverrides::isControl(control)) return false;
  const Kind kind = kindOf(control);
  auto first = std::find_if(target->controls.begin(), target->controls.end(),
                            [&](const std::string& c) { return kindOf(c) == kind; });
  // Copied, because the edits below can overwrite or move the element first points to. An empty
  // string means the row had no control of this kind.
  const std::string old = first == target->controls.end() ? std::string() : *first;
  if (!old.empty() && old == control) return true;

  // Every other row lets go of the control: the row showing it first takes the old one
  // in its place (a swap), other uses are dropped.
  for (Entry& other : entries_) {
    if (&other == target) continue;
    auto& list = other.controls;
    const auto firstOfKind =
        std::find_if(list.begin(), list.end(), [&](const std::string& c) { return kindOf(c) == kind; });
    // A swap needs an old control to give, the picked one as the other row's first of its kind,
    // and no control alike to the old one in that row already. If Jump holds key:space and Attack
    // only key:x, picking key:x for Jump leaves Attack with key:space. When a condition fails, the
    // other row just loses the control.
    const bool swap =
        firstOfKind != list.end() && sameControl(*firstOfKind, control) && !old.empty() &&
        std::none_of(list.begin(), list.end(), [&](const std::string& c) { return sameControl(c, old); });
    if (swap) *firstOfKind = old;
    // The control just handed over is spared even if it is alike to the picked one; otherwise this
    // step would undo the swap.
    list.erase(
        std::remove_if(list.begin(), list.end(),
                       [&](const std::string& c) { return sameControl(c, control) && !(swap && c == old); }),
        list.end());
  }
  // The row itself holds it once, where the old one was (after its keys when it had none).
  auto& list = target->controls;
  list.erase(
      std::remove_if(list.begin(), list.end(), [&](const std::string& c) { return sameControl(c, control); }),
      list.end());
  // The old control may be gone by now: going from key:shift to key:leftShift, the step above
  // removed it as alike. The new one is then inserted as if there had been none.
  auto at = std::find(list.begin(), list.end(), old);
  if (!old.empty() && at != list.end()) {
    *at = control;
  } else {
    // A new key goes before the first pad button and a new pad button goes last, which keeps the
    // keys in front.
    const auto afterKeys =
        std::find_if(list.begin(), list.end(), [](const std::string& c) { return !isKey(c); });
    list.insert(kind == Kind::Key ? afterKeys : list.end(), control);
  }
  return true;
}

// Lays the lists down as they stand, without the swapping pick does, so buttonWest can serve both
// Attack and Save.
void ControlsLayout::takePadLayout() {
  const std::vector<std::pair<std::string, std::vector<std::string>>> kPad = {
      {"Move.up", {"pad:dpadUp", "pad:leftStickUp"}},
      {"Move.down", {"pad:dpadDown", "pad:leftStickDown"}},
      {"Move.left", {"pad:dpadLeft", "pad:leftStickLeft"}},
      {"Move.right", {"pad:dpadRight", "pad:leftStickRight"}},
      {"Jump", {"pad:buttonSouth"}},
      {"Attack", {"pad:buttonWest"}},
      {"Save", {"pad:buttonWest"}},
      {"Replay", {"pad:rightShoulder", "pad:buttonNorth"}},
      {"Quit", {"pad:select"}},
      {"Pause", {"pad:start"}},
  };
  for (Entry& e : entries_) {
    auto& list = e.controls;
    list.erase(std::remove_if(list.begin(), list.end(), [](const std::string& c) { return !isKey(c); }),
               list.end());
    // The pad buttons were erased just above, so a row added to rows() but not to this table would
    // end up with none.
    for (const auto& [row, pads] : kPad)
      if (row == e.row) list.insert(list.end(), pads.begin(), pads.end());
  }
}

void ControlsLayout::reset() {
  entries_.clear();
  for (const Row& r : rows())
    entries_.push_back({r.name, keysFirst(engine::BindingOverrides::controlsOf(*builtIn_, r.name))});
}

engine::BindingOverrides ControlsLayout::overrides() const {
  engine::BindingOverrides::Rows changed;
  // Both sides have their keys first; without that, a built-in row listing a pad button before a
  // key would count as changed. A row emptied by an edit differs from a non-empty built-in list,
  // so it is kept as an empty override.
  for (const Entry& e : entries_)
    if (e.controls != keysFirst(engine::BindingOverrides::controlsOf(*builtIn_, e.row)))
      changed[e.row] = e.controls;
  return engine::BindingOverrides(std::move(changed));
}

std::string ControlsLayout::labelOf(const std::string& control) {
  engine::InputBinding b;
  // For "key:space" the colon is at 3, so the name starts at 4 and the path becomes
  // "<Keyboard>/space". With no colon, npos + 1 wraps to 0 and the whole text is the name.
  const std::string name = control.substr(control.find(':') + 1);
  b.path = (isKey(control) ? "<Keyboard>/" : "<Gamepad>/") + name;
  b.control.device =
      isKey(control) ? engine::InputControlPath::Device::Keyboard : engine::InputControlPath::Device::Gamepad;
  return engine::bindingLabel(b);
}
