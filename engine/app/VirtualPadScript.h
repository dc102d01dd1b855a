#pragma once
// A script for the developer's virtual pad (--virtual-pad): what a player's thumbs do on a pad,
// frame by frame, to check pad play in a window. One event per line:
//
//   # run right, jump, let go
//   0 axis leftx 32767
//   20 button buttonSouth 1
//   32 button buttonSouth 0
//   60 axis leftx 0
//   90 unplug                 the pad is pulled out (the game pauses)
//   150 plug                  and put back, everything at rest
//
// FRAME is the frame (from 0) at whose start the event happens; frames never decrease. Buttons
// are named as in input scripts without "pad/" (buttonSouth, start, dpadUp, ...; not the stick
// directions): 1 presses, 0 lets go. Axes are leftx, lefty, rightx, righty (-32768 to 32767; y
// grows downward) and lefttrigger, righttrigger (0 to 32767). The pad is plugged in when the run
// starts. Lines starting with '#' and blank lines are skipped.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputControls.h"
#include "engine/input/SdlVirtualPad.h"

namespace engine {

/// One line of a virtual pad script.
struct VirtualPadEvent {
  enum class Kind { Button, Axis, Plug, Unplug };
  std::uint64_t frame = 0;
  Kind kind = Kind::Button;
  PadButton button = PadButton::South;
  SdlVirtualPad::Axis axis = SdlVirtualPad::Axis::LeftX;
  /// 1 or 0 for a button, the axis's value for an axis.
  int value = 0;
  /// Line in the file, from 1, for messages.
  int line = 0;
};

class VirtualPadScript {
 public:
  /// Parses script text; `fileName` is used in messages. Throws InputScriptError ("FILE:LINE:
  /// what is wrong") for a malformed line, an unknown name, a value out of range or a frame lower
  /// than the one before.
  static VirtualPadScript parse(std::string_view text, const std::string& fileName);
  /// Reads and parses the file at `path`. Throws InputScriptError, also when it cannot be read.
  static VirtualPadScript load(const std::string& path);

  const std::vector<VirtualPadEvent>& events() const { return events_; }

 private:
  std::vector<VirtualPadEvent> events_;
};

}  // namespace engine
