#pragma once
// The one launch the spawners and the slime rain use: a copy of a template at a world point
// (the spawner's own position unless given), with no rotation, sent up at (r, 1) x upSpeed where
// r is drawn from [-0.45, 0.45]. The vector is not normalised, so every copy rises at exactly
// upSpeed and drifts at most 0.45 of it aside.

#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Template.h"

namespace engine {
class Component;
}

/// Throws one copy of `what`; an unset template throws nothing and is reported once through
/// `warned` (the barrage keeps its timing all the same).
void throwUp(engine::Component& spawner, const engine::Template& what, float upSpeed, std::string_view field,
             bool& warned);
/// As above, from the world point `from` (world units) instead of the spawner's position.
void throwUp(engine::Component& spawner, const engine::Template& what, engine::Vec3 from, float upSpeed,
             std::string_view field, bool& warned);
