/*
 * Polls the current input devices once per update, joins the control names into a held list and a
 * pressed list, and remembers the last held list to skip frames without change.
 */
#include "engine/app/probes/InputProbe.h"

#include "engine/core/Engine.h"
#include "engine/input/InputDevices.h"

namespace engine {

namespace {

void addWord(std::string& list, std::string_view word) {
  if (!list.empty()) list += ' ';
  list += word;
}

}  // namespace

void InputProbe::update() {
  const auto devices = InputDevices::current();
  if (!devices) return;
  std::string held;
  // Key value 0 is never asked for.
  for (int k = 1; k < kKeyCount; ++k)
    if (devices->keyHeld(static_cast<Key>(k))) addWord(held, keyName(static_cast<Key>(k)));
  for (int b = 0; b < kPadButtonCount; ++b)
    if (devices->padButtonHeld(static_cast<PadButton>(b)))
      addWord(held, "pad/" + std::string(padButtonName(static_cast<PadButton>(b))));
  std::string pressed;
  for (Key k : devices->keysPressedThisFrame()) addWord(pressed, keyName(k));
  for (PadButton b : devices->padButtonsPressedThisFrame())
    addWord(pressed, "pad/" + std::string(padButtonName(b)));
  // A tap can leave the held list unchanged, so a press alone is enough to trace; a release shows
  // through the held list.
  if (held == lastHeld_ && pressed.empty()) return;
  lastHeld_ = held;
  if (auto ev = engine().trace().event("probe"))
    ev.str("name", object().name()).str("held", held).str("pressed", pressed);
}

}  // namespace engine
