#pragma once
// Private to the audio module: Ogg Vorbis clips kept encoded and decoded in pieces while they
// sound, so a long music loop costs neither its whole decode at load nor tens of megabytes of
// samples. A voice is made on the game thread and then belongs to the audio thread.

#include <cstdint>
#include <memory>
#include <string>

namespace engine::detail {

/// True when the bytes start like an Ogg file.
bool looksLikeOgg(const std::string& bytes);

/// Reads an Ogg Vorbis file's headers and length without decoding its sound. False, with the
/// reason in `why`, when the bytes are no Vorbis stream or give no length.
bool probeOgg(const std::string& bytes, double* seconds, std::string* why);

struct OggVoice;

/// A decoder from the beginning of `bytes`, giving stereo 16-bit frames at `rate`; nullptr
/// when the file cannot be opened. `loop` starts it again at its end, without a gap.
OggVoice* openOggVoice(std::shared_ptr<const std::string> bytes, int rate, bool loop);
/// Writes `len` bytes of sound, silence past the end of a clip that does not loop.
void fillOggVoice(OggVoice* voice, std::uint8_t* out, int len);
void closeOggVoice(OggVoice* voice);

}  // namespace engine::detail
