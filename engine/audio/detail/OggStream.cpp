/*
 * Decodes Ogg Vorbis held in memory, piece by piece, through vorbisfile callbacks over a shared
 * string. A voice pulls data on demand: fillOggVoice asks the SDL converter for finished frames,
 * and decodeMore feeds it more whenever it runs dry. The converter changes the file's rate and
 * channels to the output's. After the last piece it is flushed, drained and followed by silence.
 */
#include "engine/audio/detail/OggStream.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace engine::detail {

namespace {

struct MemoryFile {
  std::shared_ptr<const std::string> bytes;
  std::size_t pos = 0;
};

std::size_t readMemory(void* to, std::size_t size, std::size_t count, void* source) {
  auto* f = static_cast<MemoryFile*>(source);
  const std::size_t left = f->bytes->size() - f->pos;
  // Only whole items are read: with 10 bytes left, size 4 and count 5, n is 2 and pos moves by 8.
  const std::size_t n = size == 0 ? 0 : std::min(count, left / size);
  std::memcpy(to, f->bytes->data() + f->pos, n * size);
  f->pos += n * size;
  return n;
}

int seekMemory(void* source, ogg_int64_t offset, int whence) {
  auto* f = static_cast<MemoryFile*>(source);
  const auto total = static_cast<ogg_int64_t>(f->bytes->size());
  ogg_int64_t to = whence == SEEK_SET   ? offset
                   : whence == SEEK_CUR ? static_cast<ogg_int64_t>(f->pos) + offset
                   : whence == SEEK_END ? total + offset
                                        : -1;
  // Seeking exactly to the end is allowed; the next read then gives 0, which vorbisfile takes as
  // end of file.
  if (to < 0 || to > total) return -1;
  f->pos = static_cast<std::size_t>(to);
  return 0;
}

long tellMemory(void* source) { return static_cast<long>(static_cast<MemoryFile*>(source)->pos); }

// There is no close callback, since the MemoryFile owns its bytes and ov_clear need not release
// them.
const ov_callbacks kMemoryCallbacks = {&readMemory, &seekMemory, nullptr, &tellMemory};

}  // namespace

struct OggVoice {
  MemoryFile file;
  OggVorbis_File vf{};
  SDL_AudioStream* convert = nullptr;
  bool loop = false;
  bool ended = false;
  bool soundSinceStart = false;  // a loop of a file that gives nothing must not spin

  ~OggVoice() {
    if (convert) SDL_FreeAudioStream(convert);
    ov_clear(&vf);
  }

  // Feeds the converter one more piece of the file; false once nothing more will come.
  bool decodeMore() {
    char buf[4096];
    int section = 0;
    // Asks for signed 16-bit samples in the machine's byte order, matching the AUDIO_S16SYS input
    // the converter was made with.
    const long n = ov_read(&vf, buf, sizeof buf, SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0, 2, 1, &section);
    if (n > 0) {
      soundSinceStart = true;
      return SDL_AudioStreamPut(convert, buf, static_cast<int>(n)) == 0;
    }
    if (n == OV_HOLE) return true;  // a damaged page is skipped, as a whole decode skips it
    // The converter is not flushed when looping, so its resampler runs on across the seam.
    if (n == 0 && loop && soundSinceStart && ov_pcm_seek(&vf, 0) == 0) {
      soundSinceStart = false;
      return true;
    }
    SDL_AudioStreamFlush(convert);
    return false;
  }
};

bool looksLikeOgg(const std::string& bytes) {
  return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

bool probeOgg(const std::string& bytes, double* seconds, std::string* why) {
  // The empty deleter lends the caller's string without a copy; ov_clear ends its use before this
  // returns.
  MemoryFile f{std::shared_ptr<const std::string>(&bytes, [](const std::string*) {}), 0};
  OggVorbis_File vf;
  if (ov_open_callbacks(&f, &vf, nullptr, 0, kMemoryCallbacks) != 0) {
    *why = "not an Ogg Vorbis file";
    return false;
  }
  const vorbis_info* info = ov_info(&vf, -1);
  const ogg_int64_t frames = ov_pcm_total(&vf, -1);
  const bool ok = info && info->rate > 0 && frames >= 0;
  if (ok)
    *seconds = static_cast<double>(frames) / static_cast<double>(info->rate);
  else
    *why = "an Ogg Vorbis file without a length";
  ov_clear(&vf);
  return ok;
}

OggVoice* openOggVoice(std::shared_ptr<const std::string> bytes, int rate, bool loop) {
  auto voice = std::make_unique<OggVoice>();
  voice->file.bytes = std::move(bytes);
  voice->loop = loop;
  // The decoder keeps the address of voice->file, so a voice must stay where it was allocated.
  if (ov_open_callbacks(&voice->file, &voice->vf, nullptr, 0, kMemoryCallbacks) != 0) {
    // The destructor still calls ov_clear, so it must find a zeroed struct here.
    voice->vf = {};
    return nullptr;
  }
  const vorbis_info* info = ov_info(&voice->vf, -1);
  if (!info || info->channels < 1 || info->channels > 8 || info->rate <= 0) return nullptr;
  voice->convert = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(info->channels),
                                      static_cast<int>(info->rate), AUDIO_S16SYS, 2, rate);
  return voice->convert ? voice.release() : nullptr;
}

void fillOggVoice(OggVoice* v, std::uint8_t* out, int len) {
  int filled = 0;
  while (filled < len) {
    // Nothing may come out even after a successful decode, as the converter can hold input back;
    // the loop then decodes again.
    const int got = SDL_AudioStreamGet(v->convert, out + filled, len - filled);
    if (got > 0) {
      filled += got;
      continue;
    }
    if (v->ended) break;
    if (!v->decodeMore()) v->ended = true;  // flushed: the next read takes what it still held
  }
  if (filled < len) std::memset(out + filled, 0, static_cast<std::size_t>(len - filled));
}

void closeOggVoice(OggVoice* voice) { delete voice; }

}  // namespace engine::detail
