#pragma once
// A sound emitter on a scene object. It plays its own clip (from the beginning, once or looped)
// and any number of overlapping one-shots. Everything it plays belongs to its object: switching
// the object off or destroying it (a scene load included) silences it at once.
//
// Traces: "source" {name, action: "play"|"stop"} for play() and stop() (name = the object's),
// "sound" {key} for each one-shot (key = the clip's resource name).

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  /// The clip that play() plays, by resource name (see AudioSystem::clip).
  SoundRef clip;
  /// Loudness of everything this source plays, 0..1, before the master volume.
  float volume = 1.0f;
  /// play() repeats the clip until stop().
  bool loop = false;
  /// play() runs each time the source becomes active and enabled.
  bool playOnAwake = true;

  AudioSource();

  /// Plays `clip` from its beginning, replacing what play() started before (one-shots go on).
  /// Does nothing while the source is not active and enabled.
  void play();
  /// Silences everything the source plays, one-shots included, at once.
  void stop();
  /// Plays `clip` once at volume × `volumeScale`, mixed with whatever already sounds: earlier
  /// sounds are never cut or delayed, and the same clip twice in one frame is heard twice.
  /// Nothing plays for a null clip or while the source is not active and enabled.
  void playOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
  /// Sets `volume` (0..1) and applies it to the clip play() started (one-shots keep theirs).
  void setVolume(float volume);
  /// True from play() until stop() or, for a clip that does not loop, until its length has
  /// passed in game time (one-shots do not count).
  bool isPlaying() const;

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  AudioSystem* audio() const;
  const AudioClipPtr& resolvedClip();
  void trace(const char* action) const;

  std::uint64_t owner_;
  VoiceId voice_;
  AudioClipPtr loaded_;
  std::string loadedName_;
  bool playing_ = false;
  bool looping_ = false;
  double startedAt_ = 0.0;
};

}  // namespace engine
