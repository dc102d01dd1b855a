/*
 * Takes a row from its click to its new, stored control. beginPick holds the action map and the
 * interface's navigation and listens to the devices, controlChanged waits for a usable press, and
 * finishPick releases the holds, edits a layout and has apply store and show it. A non-empty
 * picking_ means a pick is under way, and both a choice and a cancel end in finishPick, so the
 * holds are released either way. No layout is kept between calls: each is built from the player's
 * controls at that moment.
 */
#include "menus/ControlsPanel.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "menus/ControlsRow.h"
#include "menus/ControlsSettings.h"
#include "player/input/PlayerInputActions.h"

namespace {

constexpr const char* kIdleStatus = "Pick a row, then press its new key or pad button";

// A replay plays with its recording's controls: what the panel changes then holds for the
// replay only, and the player's stored controls stay as they are (see storeControls).
std::string idleStatus() {
  return controlsAreRunOnly() ? "Pick a row, then its new key or pad button (this replay only)" : kIdleStatus;
}

std::string changedStatus(const std::string& line) {
  return controlsAreRunOnly() ? line + " (this replay only)" : line;
}

std::string joined(const std::vector<std::string>& controls) {
  std::string out;
  for (const std::string& c : controls) out += (out.empty() ? "" : " / ") + ControlsLayout::labelOf(c);
  return out;
}

// Falls back to the name itself when no row has it.
std::string labelOfRow(const std::string& row) {
  for (const auto& r : ControlsLayout::rows())
    if (r.name == row) return r.label;
  return row;
}

}  // namespace

// The device layer was given a pointer to this panel, so it must be taken back before the panel
// goes. When not listening, devices_ is empty and this does nothing.
ControlsPanel::~ControlsPanel() { listen(false); }

ControlsLayout ControlsPanel::layout() const {
  return ControlsLayout(PlayerInputActions::builtInData(), PlayerInputActions::playerControls());
}

void ControlsPanel::onEnable() {
  refresh();
  setStatus(idleStatus());
}

void ControlsPanel::onDisable() { CancelPick(); }

void ControlsPanel::onDestroy() { CancelPick(); }

void ControlsPanel::beginPick(const std::string& row) {
  const auto& rows = ControlsLayout::rows();
  // Checked before anything is held, so a misnamed row cannot leave the controls quiet with no
  // pick to end it.
  if (std::none_of(rows.begin(), rows.end(), [&](const auto& r) { return r.name == row; })) {
    engine().log().warn("ControlsPanel on '" + object().name() + "': no row '" + row + "'");
    return;
  }
  // Only the first click takes the holds. Clicking another row while waiting just changes the row,
  // so the one release in finishPick matches the one hold.
  if (picking_.empty()) {
    PlayerInputActions::holdAll(true);
    if (auto* ui = engine().system<engine::UiSystem>()) ui->holdNavigation(true);
    listen(true);
  }
  picking_ = row;
  setStatus("Press a key or pad button for " + labelOfRow(row) + " (Esc keeps it)");
}

void ControlsPanel::CancelPick() {
  if (picking_.empty()) return;
  finishPick(std::nullopt);
}

void ControlsPanel::listen(bool on) {
  if (on) {
    auto devices = engine::InputDevices::current();
    if (!devices) return;
    for (int slot = 0; slot < engine::kControlSlotCount; ++slot)
      devices->addListener(static_cast<engine::ControlSlot>(slot), this);
    // Changes counted up to now are old, so the press that clicked the row is not taken as its new
    // control.
    changesSeen_ = devices->changeCount();
    devices_ = devices;
    return;
  }
  // The pointer is weak: if the device layer is already gone, there is nothing to unregister from.
  if (auto devices = devices_.lock())
    for (int slot = 0; slot < engine::kControlSlotCount; ++slot)
      devices->removeListener(static_cast<engine::ControlSlot>(slot), this);
  devices_.reset();
}

// The panel listens on each slot, so one press may call this more than once; the change count lets
// the repeats be told apart and dropped.
void ControlsPanel::controlChanged() {
  auto devices = devices_.lock();
  if (!devices || picking_.empty()) return;
  // The change just made is the newest of the frame's.
  const auto& changes = devices->changesThisFrame();
  if (changes.empty() || devices->changeCount() == changesSeen_) return;
  const engine::InputDevices::Change c = changes.back();
  changesSeen_ = devices->changeCount();
  // Releases are passed over, and a pad press is taken only while padsHolding is 1. The change is
  // already marked as seen, so it is not looked at again.
  if (!c.down || (c.pad && c.padsHolding != 1)) return;
  // Tested before a control name is made, so Escape cancels and cannot itself be picked here.
  if (!c.pad && c.key == engine::Key::Escape) {
    finishPick(std::nullopt);
    return;
  }
  const std::string control = c.pad ? "pad:" + std::string(engine::padButtonName(c.button))
                                    : "key:" + std::string(engine::keyName(c.key));
  if (!engine::BindingOverrides::isControl(control)) return;  // a key without a name: keep waiting
  finishPick(control);
}

void ControlsPanel::finishPick(const std::optional<std::string>& control) {
  // Emptied first, so the panel no longer counts as waiting while the rest runs and a CancelPick
  // in between does nothing.
  const std::string row = std::exchange(picking_, {});
  listen(false);
  if (auto* ui = engine().system<engine::UiSystem>()) ui->holdNavigation(false);
  if (!control) {
    PlayerInputActions::holdAll(false);
    setStatus(idleStatus());
    return;
  }
  // The layout before the pick is kept to find which other rows it changed. If Jump takes a key
  // from Attack, the status ends in "(Strike and shoot changed too)".
  ControlsLayout before = layout();
  ControlsLayout after = before;
  after.pick(row, *control);
  // Rebound while held quiet: the copies come back on the new controls.
  apply(after, "pick", row);
  PlayerInputActions::holdAll(false);
  std::string others;
  for (const auto& r : ControlsLayout::rows())
    if (r.name != row && before.controls(r.name) != after.controls(r.name))
      others += (others.empty() ? "" : ", ") + r.label;
  setStatus(changedStatus(labelOfRow(row) + ": " + ControlsLayout::labelOf(*control) +
                          (others.empty() ? std::string() : " (" + others + " changed too)")));
}

void ControlsPanel::TakePadLayout() {
  // Ends a running pick first; otherwise the next press would still be taken for the row waited
  // for.
  CancelPick();
  ControlsLayout l = layout();
  l.takePadLayout();
  apply(l, "padLayout", {});
  setStatus(changedStatus(
      "Pad layout: d-pad or stick move, south jumps, west strikes, shoulder replays, Back quits"));
}

void ControlsPanel::Reset() {
  CancelPick();
  ControlsLayout l = layout();
  l.reset();
  apply(l, "reset", {});
  setStatus(changedStatus("Controls reset to the built-in ones"));
}

void ControlsPanel::Close() {
  CancelPick();
  engine::Object* holder = object().parent() ? object().parent() : &object();
  holder->setActive(false);
}

void ControlsPanel::apply(const ControlsLayout& l, const char* change, const std::string& row) {
  const engine::BindingOverrides controls = l.overrides();
  // Must come before refresh, which reads the controls back from the action map. The result only
  // goes into the trace: false means nothing was written, though the new controls are in use.
  const bool stored = storeControls(engine(), controls);
  refresh();
  if (auto e = engine().trace().event("controls")) {
    e.str("change", change);
    if (!row.empty()) e.str("row", row);
    e.str("controls", controls.text());
    e.boolean("stored", stored);
  }
}

void ControlsPanel::refresh() {
  const ControlsLayout l = layout();
  for (const engine::ObjectRef& ref : rowButtons) {
    engine::Object* o = ref.get();
    // An object that is gone, or that lacks either component, is skipped and the other rows are
    // still written.
    if (!o) continue;
    auto* row = o->getComponent<ControlsRow>();
    auto* button = o->getComponent<engine::Button>();
    if (!row || !button) continue;
    const std::string keys = joined(l.controls(row->row, ControlsLayout::Kind::Key));
    const std::string pads = joined(l.controls(row->row, ControlsLayout::Kind::Pad));
    // A row reads like "Jump:  Space / K   |   pad south"; a missing kind shows as "no key" or "no
    // pad".
    button->text = labelOfRow(row->row) + ":  " + (keys.empty() ? "no key" : keys) + "   |   " +
                   (pads.empty() ? "no pad" : pads);
  }
}

void ControlsPanel::setStatus(const std::string& line) {
  if (engine::Text* t = statusText.get()) t->text = line;
}
