#pragma once
// How far the game world reaches. Scene files are checked against these limits when they load,
// and the physics world keeps what it hands its simulation within them at run time, so a value
// far outside any stage (a slip such as 1e20) is an error naming its file and JSON path, never
// an abort deep inside the simulation. Stages span a few hundred units; the limits are far
// beyond that and far below where float arithmetic breaks down.

namespace engine {

/// The largest distance from the origin, in units, of a position, a corner or a size on either
/// axis. A float still resolves 1/128 of a unit here.
inline constexpr float kWorldExtent = 100000.0f;
/// The largest scale factor an object may have on an axis.
inline constexpr float kMaxScale = 10000.0f;

}  // namespace engine
