#pragma once
// Watching a kept run: the player's controls over how a recording plays in a window (pause, 1x,
// 2x or 4x, one frame at a time while paused, leave) and what is drawn over the game: a
// progress bar with the frame count, the state, the keys, and at the end whether the run ended
// as it was recorded. The run itself plays through the input script as a replay does; the watcher
// only decides how many of its frames run per picture (WatchLoop).
//
//   RunWatcher w(2400);
//   w.command(RunWatcher::Command::Speed4);
//   int n = w.framesForNextPicture();  // 4
//   w.advanced(n);

#include <cstdint>
#include <string>

namespace engine {

class DrawContext;
struct Letterbox;

class RunWatcher {
 public:
  /// What the watcher's keys ask for (Space or P, 1, 2, 4, Right or period, Escape).
  enum class Command { TogglePause, Speed1, Speed2, Speed4, Step, Leave };

  /// A watch of a recording of `totalFrames` frames (0: its length is not known).
  explicit RunWatcher(std::uint64_t totalFrames);

  void command(Command c);
  /// The command of a key, by its SDL scancode; false for a key the watcher does not use.
  static bool commandOfScancode(int scancode, Command& out);

  /// Game frames to run before the next picture: the speed while playing, 1 after a step while
  /// paused, 0 while paused or at the end; never past the recording's last frame.
  int framesForNextPicture();
  /// `n` frames have run.
  void advanced(int n);
  /// The run has ended (its last frame, or the game quit): it holds still from here on.
  /// `problem` is "" when it ended as it was recorded (or the recording says nothing of its end),
  /// else the line that says how it differs.
  void ended(std::string problem);

  bool paused() const { return paused_; }
  int speed() const { return speed_; }
  bool leaving() const { return leaving_; }
  bool atEnd() const { return ended_; }
  std::uint64_t frame() const { return frame_; }
  const std::string& problem() const { return problem_; }

  /// "frame 812 / 2400" (or "frame 812" when the length is not known).
  std::string progressText() const;
  /// The state shown beside it: "playing 2x", "paused", "end of the run".
  std::string stateText() const;
  /// The keys line.
  static std::string keysText();
  /// Paints the bar, the texts and the keys line along the bottom of the picture `box`.
  void paint(DrawContext& dc, const Letterbox& box) const;

 private:
  std::uint64_t total_;
  std::uint64_t frame_ = 0;
  int speed_ = 1;
  bool paused_ = false;
  bool stepWanted_ = false;
  bool leaving_ = false;
  bool ended_ = false;
  std::string problem_;
};

}  // namespace engine
