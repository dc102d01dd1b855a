#pragma once
// Private to the audio module: which mixer is open, so a clip that outlives its mixer (held in
// static storage across engines) frees its memory without touching a closed device.

namespace engine::detail {

/// The generation of the mixer that is open now, or 0 when none is.
unsigned openMixerGeneration();

}  // namespace engine::detail
