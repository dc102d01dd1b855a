#pragma once
// A sound loaded once from the assets by its resource name and shared by everything that plays
// it. Clips come from AudioSystem::clip (or AudioClip::load); game code only passes them on.

#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace engine {

class AudioClip;
/// A loaded clip; nullptr stands for "no clip" (a missing resource plays nothing).
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  /// `chunk` is the decoded sound in the mixer's format (owned), or nullptr when nothing is heard
  /// in this run; `seconds` is its length. A clip may outlive the mixer that made it (static
  /// slots of the game) and still play on a later one, whose format is the same.
  AudioClip(std::string name, Mix_Chunk* chunk, double seconds);
  /// A clip kept encoded (Ogg Vorbis): a looping play decodes it piece by piece as it sounds,
  /// and the first play that does not loop decodes it whole. `seconds` comes from its header.
  AudioClip(std::string name, std::shared_ptr<const std::string> encoded, double seconds);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  /// The resource name the clip was loaded under (the sound key), e.g. "Jump".
  const std::string& name() const { return name_; }
  /// Length in seconds; 0 when the clip could not be decoded in this run.
  double length() const { return length_; }

  /// The clip of this resource name from the running engine's AudioSystem, loaded on first use;
  /// nullptr when the resource is missing or damaged (warned once) or there is no AudioSystem.
  static AudioClipPtr load(std::string_view name);

 private:
  friend class AudioSystem;
  std::string name_;
  // Decoded whole on first need for a streamed clip; the clip is shared as const.
  mutable Mix_Chunk* chunk_ = nullptr;
  std::shared_ptr<const std::string> encoded_;  // set for a streamed clip
  double length_ = 0.0;
};

}  // namespace engine
