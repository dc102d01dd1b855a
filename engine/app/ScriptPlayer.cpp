#include "engine/app/ScriptPlayer.h"

#include <ostream>

#include "engine/core/Engine.h"
#include "engine/core/MessageText.h"

namespace engine {

ScriptPlayer::ScriptPlayer(InputScript script, Targets targets, std::ostream& errors)
    : script_(std::move(script)), targets_(std::move(targets)), errors_(errors) {}

void ScriptPlayer::frameBegin(Engine& engine) {
  const auto& events = script_.events();
  const std::uint64_t frame = engine.time().frame;
  while (next_ < events.size() && events[next_].frame <= frame) {
    // Advance first: a target that ends the run from inside must not see this event twice.
    const ScriptEvent& ev = events[next_++];
    apply(engine, ev);
  }
}

void ScriptPlayer::apply(Engine& engine, const ScriptEvent& ev) {
  std::string error;
  switch (ev.kind) {
    case ScriptEvent::Kind::Press:
    case ScriptEvent::Kind::Release:
      if (targets_.control)
        error = targets_.control(ev.name, ev.kind == ScriptEvent::Kind::Press);
      else
        error = "no input system to take '" + ev.name + "'";
      break;
    case ScriptEvent::Kind::Ui:
      if (targets_.ui)
        error = targets_.ui(ev.name, ev.value);
      else
        error = "no user interface to take 'ui " + ev.name + "'";
      break;
    case ScriptEvent::Kind::FocusLost:
      error = targets_.focusLost ? targets_.focusLost() : "no window services to lose the focus";
      break;
  }
  if (error.empty()) return;
  // A widget name of any length may come back in the error: the line stays short and one line.
  error = messageText(error, kMessagePathMax);
  std::string line =
      messageText(script_.fileName(), kMessagePathMax) + ":" + std::to_string(ev.line) + ": " + error;
  errors_ << line << '\n';
  failures_.push_back(std::move(line));
  if (auto e = engine.trace().event("script")) e.integer("line", ev.line).str("error", error);
}

}  // namespace engine
