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

namespace {
std::uint32_t le32(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
std::uint16_t le16(std::string_view b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1])
                                                                            << 8);
}
}  // namespace

std::optional<double> plainWavSeconds(std::string_view head, std::uint64_t fileSize, int rate) {
  if (head.size() < 12 || head.substr(0, 4) != "RIFF" || head.substr(8, 4) != "WAVE") return std::nullopt;
  if (std::uint64_t{le32(head, 4)} + 8 != fileSize) return std::nullopt;
  bool format = false;
  std::uint16_t block = 0;
  for (std::size_t at = 12; at + 8 <= head.size();) {
    const std::string_view id = head.substr(at, 4);
    const std::uint32_t length = le32(head, at + 4);
    const std::uint64_t body = at + 8;
    if (id == "data") {
      // Every byte the chunk claims is there, in whole sample frames: nothing for the loader to
      // drop or pad.
      if (!format || body + length != fileSize || length % block != 0) return std::nullopt;
      constexpr int kFrameBytes = 2 * static_cast<int>(sizeof(std::int16_t));
      // As wavSeconds reckons it: each frame becomes one output frame.
      const std::uint64_t frames = length / block;
      return static_cast<double>(frames * kFrameBytes) / (static_cast<double>(rate) * kFrameBytes);
    }
    // Chunks of odd length are padded, which loaders have read differently: left to SDL.
    if (length % 2 != 0 || body + length > fileSize) return std::nullopt;
    if (id == "fmt ") {
      if (format || length < 16 || body + 16 > head.size()) return std::nullopt;
      const std::uint16_t tag = le16(head, body);
      const std::uint16_t channels = le16(head, body + 2);
      const std::uint32_t sampleRate = le32(head, body + 4);
      block = le16(head, body + 12);
      const std::uint16_t bits = le16(head, body + 14);
      if (tag != 1 || (channels != 1 && channels != 2) || bits != 16 ||
          sampleRate != static_cast<std::uint32_t>(rate) || block != channels * 2)
        return std::nullopt;
      format = true;
    }
    at = static_cast<std::size_t>(body + length);
  }
  return std::nullopt;
}

}  // namespace engine::detail
