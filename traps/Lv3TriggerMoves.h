#pragma once
// What the stage 3 zones share: a move to a point read at entry, the two-leg move with its
// pause, and the check of a zone's move time.

#include <string_view>

#include "engine/core/Handle.h"

namespace engine {
class Component;
}

namespace traps {

/// The pause of a two-leg move between its legs, in seconds.
inline constexpr double kLegPause = 1.5;

/// Warns once, naming the zone, when `moveTime` is negative or not a number; such a zone
/// moves in no time at all (see legSeconds).
void checkMoveTime(const engine::Component& by, float moveTime);
/// The length of one move: `moveTime`, or 0 when it is negative or not a number.
double legSeconds(float moveTime);

/// Starts moving `moved` to the world position `to` has now, over `moveTime` seconds. Nothing
/// moves when either is gone.
void moveToPoint(const engine::ObjectRef& moved, const engine::ObjectRef& to, float moveTime);

/// Starts the two-leg move: to `first` over t = `moveTime`, a pause of kLegPause, then on to
/// `second` over t, both points read now. A leg whose point is gone is left out.
void moveInTwoLegs(const engine::ObjectRef& moved, const engine::ObjectRef& first,
                   const engine::ObjectRef& second, float moveTime);

}  // namespace traps
