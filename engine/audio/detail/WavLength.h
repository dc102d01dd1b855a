#pragma once
// Private to the audio module: a WAV clip's length without an open mixer, for runs that hear
// nothing. The clip is converted to the output format exactly as the mixer's own load converts
// it, so a silent run's lengths (and what a source's isPlaying says) match a run with sound to
// the sample.

#include <string>

namespace engine::detail {

/// The seconds `bytes` (a WAV file) last once converted to 16-bit stereo at `rate`. False, with
/// SDL's reason in `why`, when the bytes are no readable WAV.
bool wavSeconds(const std::string& bytes, int rate, double* seconds, std::string* why);

}  // namespace engine::detail
