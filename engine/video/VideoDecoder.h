#pragma once
// Decodes a video held in memory as game time passes: the picture for a position and, when
// asked, its sound into an AudioStream. It reads only as far as the position needs (plus one
// picture and a short sound lead), so a frame never waits for more than a picture or two.
// Reading goes through the file's bytes, never a path, so packaged assets work the same.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioStream;

class VideoDecoder {
 public:
  /// Sound decoded ahead of the position, in seconds, so the output never runs dry.
  static constexpr double kSoundLead = 0.3;

  VideoDecoder();
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  /// Opens a video from the bytes of its file. False, with the reason in `error`, when the bytes
  /// hold no decodable video stream.
  bool open(std::shared_ptr<const std::string> bytes, std::string* error);
  /// Also decodes the sound track into `stream` (stereo, AudioSystem::kRate). Without a stream the
  /// sound is skipped undecoded. Set it before the first advanceTo.
  void setSoundOutput(std::shared_ptr<AudioStream> stream);
  /// Whether pictures are decoded (the default). Without them the picture packets are read only
  /// for where the file ends and are dropped undecoded: no picture ever shows, and the end comes
  /// at the same position as with them. Set it before the first advanceTo.
  void setPictures(bool decode);

  /// Decodes what position `seconds` (from the start) needs. Positions only move forward.
  void advanceTo(double seconds);
  /// True once the position has reached the end of the file (its last picture or sound ends).
  bool finished() const { return finished_; }
  /// The end of the file in seconds as far as it has been read; once finished, its length: the
  /// end of its last packet, at most the length its header gives.
  double endSoFar() const { return end_; }
  /// The length the file's header gives, in seconds (0 when it gives none).
  double declaredLength() const { return declaredLength_; }

  /// Size of the current picture in pixels (0 before the first).
  int width() const;
  int height() const;
  /// Number of the current picture, counting from 1; 0 before the first. A new number means a
  /// new picture.
  std::uint64_t frameNumber() const { return frameNumber_; }
  /// Byte order of the pixels pixels() gives.
  enum class PixelOrder {
    Rgba,  // R G B A
    Bgra,  // B G R A: the renderer's native ARGB8888 on little-endian machines
  };
  /// The current picture, width × height × 4 bytes in `order`, rows without padding; converted
  /// when first asked for after a change and valid until the next picture. nullptr before the
  /// first picture.
  const std::uint8_t* pixels(PixelOrder order = PixelOrder::Rgba);
  /// Damaged packets or pictures skipped so far.
  int errors() const { return errors_; }
  /// True once finished when the file ended well before the length its header gives.
  bool cutShort() const { return cutShort_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::uint64_t frameNumber_ = 0;
  double position_ = 0.0;
  double end_ = 0.0;
  double declaredLength_ = 0.0;
  bool finished_ = false;
  bool cutShort_ = false;
  int errors_ = 0;
};

}  // namespace engine
