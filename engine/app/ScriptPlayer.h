#pragma once
// Plays an input script into the running game. It is the first system of the engine, so its
// frameBegin hands the events of each frame to the input and UI systems before they read their
// devices: a scripted press goes down the same path as a player's and acts in that same frame.
//
// An event that fails when it is played (a UI name with no widget behind it) does not stop
// the run: it is printed on the error stream and traced as "script" {line, error}.

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/InputScript.h"
#include "engine/core/System.h"

namespace engine {

class ScriptPlayer : public System {
 public:
  SystemOrder order() const override { return SystemOrder::ScriptPlayer; }
  /// Where events go. Each returns "" when the event was applied, else what went wrong.
  struct Targets {
    /// Presses (`down`) or releases a key or pad control by its script name.
    std::function<std::string(std::string_view control, bool down)> control;
    /// Acts on the widget of object `name`: a click without `value`, else a value change.
    std::function<std::string(std::string_view name, const std::optional<std::string>& value)> ui;
    /// The window loses the keyboard focus.
    std::function<std::string()> focusLost;
  };

  /// Plays `script` into `targets`; run-time failures are also written to `errors`.
  ScriptPlayer(InputScript script, Targets targets, std::ostream& errors);

  /// Applies every event of the current frame (and any earlier one not yet played).
  void frameBegin(Engine& engine) override;

  /// The script being played.
  const InputScript& script() const { return script_; }
  /// Events played so far.
  std::size_t played() const { return next_; }
  /// True once every event has been played.
  bool finished() const { return next_ >= script_.events().size(); }
  /// The run-time failures so far, one line each, as printed.
  const std::vector<std::string>& failures() const { return failures_; }

 private:
  void apply(Engine& engine, const ScriptEvent& ev);

  InputScript script_;
  Targets targets_;
  std::ostream& errors_;
  std::size_t next_ = 0;
  std::vector<std::string> failures_;
};

}  // namespace engine
