#pragma once
// Private to the audio module: whether a mixer is open, so a clip that outlives its mixer (held
// in static storage across engines) frees its memory without touching a closed device.

namespace engine::detail {

/// True while an AudioSystem holds the mixer open.
bool mixerOpen();

}  // namespace engine::detail
