#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/detail/Mixer.h"
#include "engine/audio/detail/MixerState.h"
#include "engine/core/Engine.h"

namespace engine {

AudioClip::AudioClip(std::string name, Mix_Chunk* chunk, double seconds)
    : name_(std::move(name)), chunk_(chunk), length_(seconds) {}

AudioClip::AudioClip(std::string name, std::shared_ptr<const std::string> encoded, double seconds)
    : name_(std::move(name)), encoded_(std::move(encoded)), length_(seconds) {}

AudioClip::~AudioClip() {
  if (!chunk_) return;
  if (detail::mixerOpen()) {
    // Halts any channel of the open mixer still playing it, then frees.
    detail::loadedMixer()->Mix_FreeChunk(chunk_);
  } else {
    // No mixer is open, so no channel can play it; free what Mix_LoadWAV_RW allocated.
    if (chunk_->allocated) SDL_free(chunk_->abuf);
    SDL_free(chunk_);
  }
}

AudioClipPtr AudioClip::load(std::string_view name) {
  if (!Engine::exists()) return nullptr;
  auto* audio = Engine::current().system<AudioSystem>();
  return audio ? audio->clip(name) : nullptr;
}

}  // namespace engine
