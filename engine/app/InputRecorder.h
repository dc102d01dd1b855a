#pragma once
// Writes what the player's hands did as an input script (InputScript's format), so a run played
// in a window can be played again headless, frame by frame. It hears every change the device
// layer takes (keys, and pad buttons of any pad, as the virtual pad of a script presses them),
// pads plugged in and pulled out ("+pad", "-pad"), the window's focus losses ("focus-lost"), and
// every change the mouse (or a script it plays) makes to an interface widget, as
// "ui NAME [VALUE]" lines, and writes each under the frame in which it happened. The pauses the
// game makes by itself follow from these, so a replay pauses where the run did. A widget change
// whose name no line can carry, or that a line would not reach, is left out with a comment in
// the file and a warning.
//
// The first line is "# snare: ARGS", the arguments a headless replay needs besides --input;
// its frame count is kept up to date while the run goes, and every line is flushed as it is
// written, so a run that crashes still leaves a script that replays what was played. When the
// run ends the file is written once more, without the room kept for the count: whole, through a
// temporary file in the same folder renamed over it, so a full disk at the end cannot cut short
// the copy written as the run went.

#include <bitset>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/input/InputDevices.h"
#include "engine/ui/UiSystem.h"

namespace engine {

class InputRecorder : public System {
 public:
  SystemOrder order() const override { return SystemOrder::Recorder; }
  /// What the header says.
  struct Header {
    /// The replay's arguments before --frames and --seed ("--scene 1 --stage 2 --dt 0.02").
    std::string replayArgs;
    std::uint64_t seed = 1;
    /// Comment lines after the first, without their "# ".
    std::vector<std::string> notes;
  };

  InputRecorder() = default;
  ~InputRecorder() override;
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  /// Creates (or empties) the file and writes the header. Returns false when it cannot be
  /// written, with why in `error` when given.
  bool open(const std::string& path, Header header, std::string* error = nullptr);

  /// One change the device layer took, in frame `frame`; `devices` shows the state after it.
  void record(std::uint64_t frame, const InputDevices::Change& change, const InputDevices& devices);
  /// A pad plugged in (`plugged`) or pulled out in frame `frame`; `devices` shows the pads after
  /// it. A script has one pad: "+pad" when the first one comes, "-pad" whenever one goes (the game
  /// pauses for it), and when others stay, "+pad" again with the buttons they hold.
  void recordPad(std::uint64_t frame, bool plugged, const InputDevices& devices);
  /// The window lost the focus in frame `frame` (one line a frame).
  void recordFocusLost(std::uint64_t frame);
  /// Sets the player's own controls (BindingOverrides text) the run is made with, once, before
  /// its first frame: the header's last line is then "# controls: TEXT" ("" writes none), and the
  /// live file is written again.
  void setControls(std::string controls);
  /// One change the mouse or a script made to a widget in frame `frame`. A change that cannot be written
  /// is left out with a comment line; the first one of each widget name also returns a warning
  /// (one line), every other call "".
  std::string recordUi(std::uint64_t frame, const UiSystem::WidgetChange& change);
  /// Keeps the header's frame count at the frames that have run before this one, and warns
  /// once when the file could not be written as the run went.
  void frameBegin(Engine& engine) override;
  /// Writes the whole file again for a run of `frames` frames. Returns false and says why in
  /// `error` when it cannot: the copy written as the run went is then kept when it is whole,
  /// and removed when it was cut short too.
  bool finish(std::uint64_t frames, std::string& error);
  /// Adds a comment line (without its "# ") to the header; the file has it from the end's copy on.
  void addNote(std::string note) { header_.notes.push_back(std::move(note)); }
  /// A write of the file as the run went has failed ("" while none has): what and why.
  const std::string& liveProblem() const { return liveProblem_; }

  /// The lines written after the header so far ("12 +d", "30 ui VolumeSlider 0.25", and the
  /// comments on changes left out), in order.
  const std::vector<std::string>& lines() const { return lines_; }
  const std::string& path() const { return path_; }

 private:
  std::string headerText(std::uint64_t frames, bool padded) const;
  void writeFrames(std::uint64_t frames);
  void writeLine(std::string line);
  void liveWriteFailed();

  std::string path_;
  Header header_;
  std::FILE* file_ = nullptr;
  std::vector<std::string> lines_;
  std::bitset<kKeyCount> keys_;
  std::bitset<kPadButtonCount> buttons_;
  std::uint64_t framesWritten_ = 0;
  std::string controls_;
  int pads_ = 0;  // real pads connected
  std::optional<std::uint64_t> focusLostFrame_;
  std::string liveProblem_;
  bool liveWarned_ = false;
  std::set<std::string> warned_;  // widget names a change of which was left out
};

}  // namespace engine
