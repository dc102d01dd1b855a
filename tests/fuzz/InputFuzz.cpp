// Fuzzes the input script reader: any text must either read or fail with one InputScriptError
// line of bounded length; what reads keeps its frames in order, and a widget name written back
// as a word reads back as the same name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/app/InputScript.h"
#include "engine/core/MessageText.h"
#include "engine/input/InputControls.h"

namespace {

bool known(std::string_view control) {
  constexpr std::string_view kPad = "pad/";
  if (control.starts_with(kPad)) return engine::padButtonFromName(control.substr(kPad.size())).has_value();
  return engine::keyControlFromName(control).has_value();
}

// A message the user reads: one line, no raw control byte, not as long as the input.
void checkMessage(const std::string& message) {
  if (message.size() > engine::kMessageLineMax) std::abort();
  for (const char c : message)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const engine::InputScript script = engine::InputScript::parse(text, "fuzz.input", known);
    std::uint64_t last = 0;
    for (const auto& ev : script.events()) {
      if (ev.frame < last || ev.line < 1) std::abort();
      last = ev.frame;
      if (ev.kind == engine::ScriptEvent::Kind::FocusLost) {
        if (!ev.name.empty()) std::abort();
        continue;
      }
      if (ev.kind != engine::ScriptEvent::Kind::Ui) {
        if (!known(ev.name)) std::abort();
        continue;
      }
      std::string why;
      const auto word = engine::InputScript::nameWord(ev.name, why);
      if (!word) continue;
      const auto again = engine::InputScript::parse("0 ui " + *word, "again.input", known);
      if (again.events().size() != 1 || again.events()[0].name != ev.name) std::abort();
    }
  } catch (const engine::InputScriptError& e) {
    checkMessage(e.what());
  }
  return 0;
}
