#pragma once
// Private to the engine: SDL_mixer's functions, reached through its shared object, opened when
// the sound device first opens. Linked into the program, the mixer and the decoders it pulls in
// (MIDI, MOD, FLAC, MP3, Opus and theirs: some sixty libraries) made every start pay for
// relocating them, although a headless run never opens a device and a windowed one opens it on
// its own thread beside the window.

#include <SDL_mixer.h>

#include <string>
#include <vector>

namespace engine::detail {

// Every SDL_mixer function the engine calls.
#define SNARE_MIXER_FUNCTIONS(X) \
  X(Mix_AllocateChannels)        \
  X(Mix_CloseAudio)              \
  X(Mix_FreeChunk)               \
  X(Mix_HaltChannel)             \
  X(Mix_HookMusic)               \
  X(Mix_Init)                    \
  X(Mix_LoadWAV_RW)              \
  X(Mix_MasterVolume)            \
  X(Mix_OpenAudioDevice)         \
  X(Mix_Pause)                   \
  X(Mix_PauseMusic)              \
  X(Mix_Paused)                  \
  X(Mix_PausedMusic)             \
  X(Mix_PlayChannel)             \
  X(Mix_Playing)                 \
  X(Mix_PlayingMusic)            \
  X(Mix_QuerySpec)               \
  X(Mix_QuickLoad_RAW)           \
  X(Mix_Quit)                    \
  X(Mix_RegisterEffect)          \
  X(Mix_Resume)                  \
  X(Mix_ResumeMusic)             \
  X(Mix_UnregisterAllEffects)    \
  X(Mix_Volume)

struct Mixer {
#define SNARE_MIXER_MEMBER(name) decltype(&::name) name = nullptr;
  SNARE_MIXER_FUNCTIONS(SNARE_MIXER_MEMBER)
#undef SNARE_MIXER_MEMBER
};

/// The shared-object names tried, in order: the versioned name Debian installs (on every
/// architecture), then the plain name that an app bundles (Android).
std::vector<std::string> mixerObjectNames();

/// Opens the first of `objectNames` that opens and looks up every function. False, with what
/// is missing in `why`, when none opens or the one opened lacks a function; it is closed then.
bool loadMixer(Mixer& out, const std::vector<std::string>& objectNames, std::string* why);

/// The process's SDL_mixer, opened on the first call (with mixerObjectNames) and kept open for
/// the rest of the run; nullptr with the reason in `why` when it cannot be had. The first call
/// decides: later ones give the same answer without trying again. Safe from any thread.
const Mixer* mixer(std::string* why);

/// The mixer when a call of mixer() has opened it, else nullptr; never opens it. What has no
/// mixer has no device, so nothing of it can be playing.
const Mixer* loadedMixer();

}  // namespace engine::detail
