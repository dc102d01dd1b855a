#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/detail/MixerState.h"
#include "engine/core/Engine.h"

namespace engine {

AudioClip::AudioClip(std::string name, Mix_Chunk* chunk, unsigned mixerGeneration)
    : name_(std::move(name)), chunk_(chunk), mixerGeneration_(mixerGeneration) {}

AudioClip::~AudioClip() {
  if (!chunk_) return;
  if (mixerGeneration_ == detail::openMixerGeneration()) {
    Mix_FreeChunk(chunk_);  // also halts any channel still playing it
  } else {
    // Its mixer is closed, so no channel can play it; free what Mix_LoadWAV_RW allocated.
    if (chunk_->allocated) SDL_free(chunk_->abuf);
    SDL_free(chunk_);
  }
}

double AudioClip::length() const {
  if (!chunk_) return 0.0;
  return static_cast<double>(chunk_->alen) / (AudioSystem::kRate * 2 * sizeof(Sint16));
}

AudioClipPtr AudioClip::load(std::string_view name) {
  if (!Engine::exists()) return nullptr;
  auto* audio = Engine::current().system<AudioSystem>();
  return audio ? audio->clip(name) : nullptr;
}

}  // namespace engine
