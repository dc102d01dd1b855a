/*
 * Holds the current state of keys and pads and turns each real change into notifications. A change
 * passes through setKey or setPadButton, which drop repeats, update the state, log the change for
 * this frame, tell the watcher and then dispatch to the control's listeners. Unplugging a pad and
 * releasing everything go through the same two methods, so listeners hear those releases too.
 * Callbacks run synchronously and may change devices or listeners, so loops here avoid keeping
 * pointers across them.
 */
#include "engine/input/InputDevices.h"

#include <algorithm>

namespace engine {

namespace {
// Holds a weak reference, so being current does not keep a device layer alive; once its owners let
// go, current() returns null.
std::weak_ptr<InputDevices>& currentDevices() {
  static std::weak_ptr<InputDevices> devices;
  return devices;
}
}  // namespace

std::shared_ptr<InputDevices> InputDevices::current() { return currentDevices().lock(); }

std::weak_ptr<InputDevices> InputDevices::setCurrent(std::weak_ptr<InputDevices> devices) {
  std::weak_ptr<InputDevices> previous = std::move(currentDevices());
  currentDevices() = std::move(devices);
  return previous;
}

bool InputDevices::padButtonHeld(PadButton button, bool xboxOnly,
                                 const std::vector<InputDeviceRef>* allowed) const {
  const auto b = static_cast<std::size_t>(button);
  if (b >= kPadButtonCount) return false;
  for (const Pad& p : pads_) {
    if (!p.held[b] || (xboxOnly && !p.xbox)) continue;
    // A null list admits every pad, but an empty list admits none. One admitted pad holding the
    // button is enough.
    if (allowed && std::find(allowed->begin(), allowed->end(), InputDeviceRef::pad(p.id)) == allowed->end())
      continue;
    return true;
  }
  return false;
}

InputDevices::Pad* InputDevices::findPad(int id) {
  for (Pad& p : pads_)
    if (p.id == id) return &p;
  return nullptr;
}

void InputDevices::setKey(Key key, bool down) {
  // Key::None is out of range too, so an unset key can never become held.
  if (!inRange(key)) return;
  const auto k = static_cast<std::size_t>(key);
  if (keys_[k] == down) return;
  keys_[k] = down;
  if (down) keysPressed_.push_back(key);
  changes_.push_back(Change{false, key, PadButton::South, -1, down, 0});
  ++changeCount_;
  // A copy: the watcher may change a device, which grows the list.
  if (watcher_) watcher_(Change(changes_.back()));
  dispatch(slotOf(key));
}

void InputDevices::addPad(int id, bool xbox, std::string name) {
  if (findPad(id)) return;
  pads_.push_back(Pad{id, xbox, std::move(name), {}});
  if (plugWatcher_) plugWatcher_(id, true);
}

void InputDevices::setPadButton(int padId, PadButton button, bool down) {
  const auto b = static_cast<std::size_t>(button);
  Pad* pad = findPad(padId);
  if (!pad || b >= kPadButtonCount || pad->held[b] == down) return;
  pad->held[b] = down;
  if (down) padPressed_.push_back(button);
  // Counted after the state is updated, so it includes this change: with two pads holding South,
  // the first release records 1 and the second 0.
  int holding = 0;
  for (const Pad& p : pads_) holding += p.held[b] ? 1 : 0;
  changes_.push_back(Change{true, Key::None, button, padId, down, holding});
  ++changeCount_;
  // A copy: the watcher may change a device, which grows the list.
  if (watcher_) watcher_(Change(changes_.back()));
  // The slot is shared by all pads, so listeners must query the state to learn which pad acts. The
  // pad pointer is not used this late, as the watcher may have changed the pad list.
  dispatch(slotOf(button));
}

void InputDevices::removePad(int padId) {
  for (int b = 0; b < kPadButtonCount; ++b) {
    // Look the pad up again each time: a listener may have changed the pad list.
    Pad* pad = findPad(padId);
    if (!pad) return;
    // Released while the pad is still listed, because setPadButton ignores unknown ids.
    if (pad->held[static_cast<std::size_t>(b)]) setPadButton(padId, static_cast<PadButton>(b), false);
  }
  // A listener may already have removed this pad during the releases; the erase count keeps the
  // unplug from being reported twice.
  if (std::erase_if(pads_, [padId](const Pad& p) { return p.id == padId; }) > 0 && plugWatcher_)
    plugWatcher_(padId, false);
}

void InputDevices::releaseAll() {
  for (int k = 1; k < kKeyCount; ++k)
    if (keys_[static_cast<std::size_t>(k)]) setKey(static_cast<Key>(k), false);
  // Ids are copied first because a release can run listeners that add or remove pads, which would
  // break a walk over pads_. An id that has gone by then is ignored by setPadButton.
  std::vector<int> ids;
  for (const Pad& p : pads_) ids.push_back(p.id);
  for (int id : ids)
    for (int b = 0; b < kPadButtonCount; ++b) setPadButton(id, static_cast<PadButton>(b), false);
}

// Held state and changeCount_ carry over, so a key kept down stays held without counting as
// pressed again.
void InputDevices::beginFrame() {
  keysPressed_.clear();
  padPressed_.clear();
  changes_.clear();
}

bool InputDevices::keyPressedThisFrame(Key key) const {
  return std::find(keysPressed_.begin(), keysPressed_.end(), key) != keysPressed_.end();
}

bool InputDevices::padButtonPressedThisFrame(PadButton button) const {
  return std::find(padPressed_.begin(), padPressed_.end(), button) != padPressed_.end();
}

void InputDevices::addListener(ControlSlot slot, ControlListener* listener) {
  if (slot >= kControlSlotCount || !listener) return;
  auto& list = listeners_[slot];
  // A listener removed and added again within one dispatch gets a new entry at the end, past the
  // size that dispatch walks to, so it waits for the next change.
  if (std::find(list.begin(), list.end(), listener) == list.end()) list.push_back(listener);
}

void InputDevices::removeListener(ControlSlot slot, ControlListener* listener) {
  if (slot >= kControlSlotCount) return;
  auto& list = listeners_[slot];
  const auto it = std::find(list.begin(), list.end(), listener);
  if (it == list.end()) return;
  if (dispatchDepth_ > 0) {
    // A dispatch may be walking this list: leave a hole it skips, close it afterwards.
    *it = nullptr;
    needsCompact_ = true;
  } else {
    list.erase(it);
  }
}

std::size_t InputDevices::listenerCount(ControlSlot slot) const {
  if (slot >= kControlSlotCount) return 0;
  const auto& list = listeners_[slot];
  return static_cast<std::size_t>(
      std::count_if(list.begin(), list.end(), [](auto* l) { return l != nullptr; }));
}

void InputDevices::dispatch(ControlSlot slot) {
  auto& list = listeners_[slot];
  ++dispatchDepth_;
  // Walk by index up to the size at the start: listeners added meanwhile wait for the next
  // change, removed ones are holes. The vector may grow (and move) during a call.
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    ControlListener* l = list[i];
    if (l) l->controlChanged();
  }
  // Listeners can cause nested dispatches. Only the outermost closes the holes, since erasing in
  // an inner one would shift entries under the outer loop's index and make it skip a listener.
  if (--dispatchDepth_ == 0 && needsCompact_) compact();
}

void InputDevices::compact() {
  needsCompact_ = false;
  // Sweeps all slots, as a listener may have been removed from any of them, not just the one
  // dispatched.
  for (auto& list : listeners_) std::erase(list, nullptr);
}

}  // namespace engine
