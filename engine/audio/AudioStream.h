#pragma once
// A stream of sound made while the game runs (the video's sound track), mixed into the output
// next to the clips and scaled by the master volume. The game thread pushes samples; the audio
// thread pulls them. It holds at most a couple of seconds, so a stalled output cannot make it
// grow without bound.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace engine {

class AudioStream {
 public:
  /// `capacityFrames`: the most stereo frames it holds; older ones are dropped beyond it.
  explicit AudioStream(std::size_t capacityFrames);

  /// Appends interleaved stereo 16-bit frames at the output rate (AudioSystem::kRate).
  void push(const std::int16_t* samples, std::size_t frames);
  /// Drops everything queued (a stop).
  void clear();
  /// Stereo frames waiting to be heard.
  std::size_t queuedFrames() const;
  /// Ends the stream: the mixer lets go of it and later pushes are ignored.
  void close() { closed_.store(true); }
  bool closed() const { return closed_.load(); }

  /// Audio thread: adds up to `frames` queued frames into `out`, scaled by `gain` (0..1) and
  /// clipped to 16 bits. Frames not available stay as they are.
  void mixInto(std::int16_t* out, std::size_t frames, float gain);

 private:
  mutable std::mutex mutex_;
  std::vector<std::int16_t> ring_;  // 2 samples per frame
  std::size_t head_ = 0;            // first queued frame
  std::size_t size_ = 0;            // queued frames
  std::atomic<bool> closed_{false};
};

}  // namespace engine
