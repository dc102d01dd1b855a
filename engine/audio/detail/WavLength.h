#pragma once
// Private to the audio module: a WAV clip's length without an open mixer, for runs that hear
// nothing. The clip is converted to the output format exactly as the mixer's own load converts
// it, so a silent run's lengths (and what a source's isPlaying says) match a run with sound to
// the sample.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::detail {

/// The seconds `bytes` (a WAV file) last once converted to 16-bit stereo at `rate`. False, with
/// SDL's reason in `why`, when the bytes are no readable WAV.
bool wavSeconds(const std::string& bytes, int rate, double* seconds, std::string* why);

/// The same seconds from the file's first bytes and its size alone, for the plainest WAV: PCM,
/// 16-bit, mono or stereo, at `rate`, its chunks consistent with the file's size and whole
/// sample frames. Anything else (or a header past `head`) is nullopt, for wavSeconds to decide:
/// a silent run then needs only the header of every such clip.
std::optional<double> plainWavSeconds(std::string_view head, std::uint64_t fileSize, int rate);

}  // namespace engine::detail
