/*
 * Keeps interleaved stereo in a ring buffer between a pushing and a mixing thread, with one mutex
 * guarding samples, head and size. Pushing drops the oldest frames when full; mixing adds to the
 * output and consumes what it read.
 */
#include "engine/audio/AudioStream.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Holds at least one frame, so the modulo by the capacity never divides by zero.
AudioStream::AudioStream(std::size_t capacityFrames) : ring_(std::max<std::size_t>(capacityFrames, 1) * 2) {}

void AudioStream::push(const std::int16_t* samples, std::size_t frames) {
  if (closed()) return;
  std::lock_guard<std::mutex> lock(mutex_);
  const std::size_t cap = ring_.size() / 2;
  if (frames > cap) {  // only the newest part fits
    samples += (frames - cap) * 2;
    frames = cap;
  }
  // With capacity 4, 3 queued and 2 pushed, overflow is 1: head moves on by one, size drops to 2,
  // then ends at 4.
  const std::size_t overflow = size_ + frames > cap ? size_ + frames - cap : 0;
  head_ = (head_ + overflow) % cap;
  size_ -= overflow;
  std::size_t tail = (head_ + size_) % cap;
  for (std::size_t i = 0; i < frames; ++i) {
    ring_[tail * 2] = samples[i * 2];
    ring_[tail * 2 + 1] = samples[i * 2 + 1];
    tail = tail + 1 == cap ? 0 : tail + 1;
  }
  size_ += frames;
}

void AudioStream::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  head_ = 0;
  size_ = 0;
}

std::size_t AudioStream::queuedFrames() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return size_;
}

void AudioStream::mixInto(std::int16_t* out, std::size_t frames, float gain) {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::size_t cap = ring_.size() / 2;
  const std::size_t n = std::min(frames, size_);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t at = (head_ + i) % cap;
    for (std::size_t c = 0; c < 2; ++c) {
      const float mixed = static_cast<float>(out[i * 2 + c]) + static_cast<float>(ring_[at * 2 + c]) * gain;
      // Clamped before narrowing: 30000 plus 10000 at gain 0.5 is 35000 and becomes 32767 instead
      // of wrapping.
      out[i * 2 + c] = static_cast<std::int16_t>(std::clamp(std::lround(mixed), -32768L, 32767L));
    }
  }
  head_ = (head_ + n) % cap;
  size_ -= n;
}

}  // namespace engine
