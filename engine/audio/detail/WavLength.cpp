#include "engine/audio/detail/WavLength.h"

#include <SDL.h>

#include <cstring>

namespace engine::detail {

bool wavSeconds(const std::string& bytes, int rate, double* seconds, std::string* why) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_AudioSpec wav{};
  Uint8* samples = nullptr;
  Uint32 length = 0;
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &wav, &samples, &length)) {
    *why = SDL_GetError();
    return false;
  }
  constexpr int kFrameBytes = 2 * static_cast<int>(sizeof(Sint16));
  std::size_t converted = length;
  if (wav.format != AUDIO_S16SYS || wav.channels != 2 || wav.freq != rate) {
    // The same steps as the mixer's load: whole sample frames only, then SDL's converter, whose
    // resampler decides the exact length.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, 2, rate) < 0) {
      *why = SDL_GetError();
      SDL_FreeWAV(samples);
      return false;
    }
    const Uint32 frameBytes = static_cast<Uint32>((SDL_AUDIO_BITSIZE(wav.format) / 8) * wav.channels);
    cvt.len = static_cast<int>(length & ~(frameBytes - 1));
    if (wav.freq == rate && (frameBytes & (frameBytes - 1)) == 0) {
      // Only the sample format or channels change: each whole frame becomes one output frame,
      // so the length needs no conversion of sound that nobody hears.
      SDL_FreeWAV(samples);
      const std::size_t frames = static_cast<Uint32>(cvt.len) / frameBytes;
      *seconds = static_cast<double>(frames * kFrameBytes) / (static_cast<double>(rate) * kFrameBytes);
      return true;
    }
    cvt.buf = static_cast<Uint8*>(
        SDL_calloc(1, static_cast<std::size_t>(cvt.len) * static_cast<std::size_t>(cvt.len_mult)));
    if (!cvt.buf) {
      *why = "out of memory";
      SDL_FreeWAV(samples);
      return false;
    }
    std::memcpy(cvt.buf, samples, static_cast<std::size_t>(cvt.len));
    const bool ok = SDL_ConvertAudio(&cvt) == 0;
    if (!ok) *why = SDL_GetError();
    converted = static_cast<std::size_t>(cvt.len_cvt);
    SDL_free(cvt.buf);
    if (!ok) {
      SDL_FreeWAV(samples);
      return false;
    }
  }
  SDL_FreeWAV(samples);
  *seconds = static_cast<double>(converted) / (static_cast<double>(rate) * kFrameBytes);
  return true;
}

}  // namespace engine::detail
