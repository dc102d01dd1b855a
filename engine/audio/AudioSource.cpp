/*
 * Tracks one main voice plus overlapping one-shots under an owner id taken once in the
 * constructor. Playing stops the old main voice, resolves the clip by name and starts a new voice;
 * stopping or disabling silences the whole owner id. Whether it is playing is judged from game
 * time and clip length, not from the mixer, so it does not depend on a voice being heard.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

AudioSource::AudioSource() : owner_(AudioSystem::newOwner()) {}

AudioSystem* AudioSource::audio() const { return hasObject() ? engine().system<AudioSystem>() : nullptr; }

const AudioClipPtr& AudioSource::resolvedClip() {
  // The field may be changed by code after awake; load again only when its name changed.
  if (clip.name != loadedName_) {
    // Stored whatever the lookup gives, so a null clip is not looked up again until the name
    // changes.
    loadedName_ = clip.name;
    AudioSystem* sys = audio();
    loaded_ = sys ? sys->clip(clip.name) : nullptr;
  }
  return loaded_;
}

void AudioSource::trace(const char* action) const {
  if (auto e = engine().trace().event("source")) e.str("name", object().name()).str("action", action);
}

void AudioSource::awake() { resolvedClip(); }

void AudioSource::onEnable() {
  if (playOnAwake) play();
}

void AudioSource::onDisable() {
  // Silently: a switch-off or a destroy is not a stop the game asked for.
  if (AudioSystem* sys = audio()) sys->stopOwner(owner_);
  voice_ = {};
  playing_ = false;
}

void AudioSource::play() {
  if (!isActiveAndEnabled()) return;
  trace("play");
  AudioSystem* sys = audio();
  // Stops only the main voice; stopOwner would cut the one-shots as well.
  if (sys) sys->stop(voice_);
  voice_ = {};
  const AudioClipPtr& c = resolvedClip();
  playing_ = c != nullptr;
  // Kept as it was at this start, so a later change of loop does not alter isPlaying for this
  // sound.
  looping_ = loop;
  startedAt_ = engine().time().time;
  if (sys && c) voice_ = sys->play(*c, volume, loop, owner_);
}

void AudioSource::stop() {
  if (!hasObject()) return;
  trace("stop");
  if (AudioSystem* sys = audio()) sys->stopOwner(owner_);
  voice_ = {};
  playing_ = false;
}

void AudioSource::playOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!oneShot || !isActiveAndEnabled()) return;
  if (auto e = engine().trace().event("sound")) e.str("key", oneShot->name());
  if (AudioSystem* sys = audio()) sys->play(*oneShot, volume * volumeScale, false, owner_);
}

void AudioSource::setVolume(float v) {
  volume = clampf(v, 0.0f, 1.0f);
  if (AudioSystem* sys = audio()) sys->setVolume(voice_, volume);
}

bool AudioSource::isPlaying() const {
  if (!playing_ || !hasObject()) return false;
  if (looping_) return true;
  // Started at 2.0 with a clip of 1.5 seconds, this turns false at 3.5.
  return engine().time().time - startedAt_ < (loaded_ ? loaded_->length() : 0.0);
}

}  // namespace engine
