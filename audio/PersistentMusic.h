#pragma once
// A music that outlives the reload of its scene. The replay reloads the game scene, and this
// music plays on where it was instead of starting again or twice. It starts with the scene when
// the Kid starts in one of its stages and it is not already playing; once the source it gives
// way to (the next stages' music) has started, it fades out and stops. One such music plays at
// a time, program-wide: starting one stops any other.
//
// Traces: "source" {name, action: "play"|"stop"} when it starts and when its fade has ended
// (name = the object's), as an AudioSource does; a reload that lets it play on traces nothing.

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class PersistentMusic : public engine::Component {
 public:
  /// The looped clip, by resource name.
  engine::SoundRef clip;
  /// Loudness, 0..1, before the master volume.
  float volume = 1.0f;
  /// The stages (1 to 7) it starts in: the stage of the camera point the Kid starts on.
  std::vector<int> startStages;
  /// The source whose start ends this music. Unset: it plays on.
  engine::ComponentRef<engine::AudioSource> giveWayTo;
  /// Seconds the fade-out takes (0 stops it at once).
  float fadeTime = 1.0f;

  /// The clip of the music that plays now, fade included; "" when none does.
  static const std::string& playingClip();
  /// Lists which music plays in the program-wide state (the dump; a test reset forgets it).
  static void registerState();

 protected:
  void start() override;
  void update() override;

 private:
  bool startsHere() const;
  void begin();
  void end();
  void trace(const char* action) const;
};
