#pragma once
// An input script: what a player's hands did, frame by frame, for headless runs and replays.
// One event per line:
//
//   # the Kid runs right and jumps
//   0 +d
//   30 +space
//   42 -space
//   90 -d
//   120 ui StartButton          a button's click
//   130 ui VolumeSlider 0.25    a slider, a drop-down list or a toggle with its value
//   140 focus-lost              the window lost the keyboard focus (the game pauses)
//   150 -pad                    the pad was pulled out ("+pad": one was plugged in)
//
// FRAME is the frame (from 0) at whose start the event happens; frames never decrease. A
// control is named as in the action map's paths after the device ("d", "space", "leftArrow",
// "pad/buttonSouth"). A UI name is an object name, in double quotes when it holds spaces.
// Lines starting with '#' and blank lines are skipped, but for one: "# controls: TEXT" gives
// the player's own controls the script was made with (engine::BindingOverrides text), which a
// run playing it lays over the action map.

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One line of a script.
struct ScriptEvent {
  enum class Kind { Press, Release, Ui, FocusLost };
  /// Frame at whose start it happens (from 0).
  std::uint64_t frame = 0;
  Kind kind = Kind::Press;
  /// The control name (presses and releases) or the widget's object name (UI actions); empty
  /// for a focus loss.
  std::string name;
  /// The value handed to a UI action, as written; unset for a plain click.
  std::optional<std::string> value;
  /// Line in the file, from 1, for messages.
  int line = 0;
};

/// A script that cannot be read; the message is one line, "FILE:LINE: what is wrong".
class InputScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class InputScript {
 public:
  /// Says whether a control name is one the input facility knows.
  using ControlCheck = std::function<bool(std::string_view control)>;

  /// Parses script text; `fileName` is used in messages. Throws InputScriptError for a
  /// malformed line, an unknown control, a frame lower than the one before, or a damaged or
  /// second controls line.
  static InputScript parse(std::string_view text, std::string fileName, const ControlCheck& known);
  /// Reads and parses the file at `path` (a plain path, not an asset). Throws InputScriptError,
  /// also when the file cannot be read.
  static InputScript load(const std::string& path, const ControlCheck& known);

  /// `name` as one word of a line that parse() reads back as `name`: as it stands, or in double
  /// quotes when it holds a space or a tab or starts with a quote. Nothing, with the reason in
  /// `why`, for a name no line can carry: an empty one, one with a control character (a line
  /// break ends the line), or one that needs quotes and holds a quote (a quoted word has no
  /// escapes).
  static std::optional<std::string> nameWord(std::string_view name, std::string& why);

  /// The file name given to parse() or load().
  const std::string& fileName() const { return fileName_; }
  /// Every event, in file order (so in frame order).
  const std::vector<ScriptEvent>& events() const { return events_; }
  /// The controls line's text (BindingOverrides text, checked), or nothing without one.
  const std::optional<std::string>& controls() const { return controls_; }
  /// The text of a controls line, as the recorder writes it.
  static std::string controlsLine(std::string_view controls);

 private:
  std::string fileName_;
  std::vector<ScriptEvent> events_;
  std::optional<std::string> controls_;
};

}  // namespace engine
