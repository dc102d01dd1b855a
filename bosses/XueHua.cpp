#include "bosses/XueHua.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

void XueHua::start() {
  if (!std::isfinite(roSpeedMin) || !std::isfinite(roSpeedMax)) {
    // A rate that is not a number would leave the snowflake's rotation unusable for good.
    engine().log().warn("XueHua on '" + object().name() +
                        "': roSpeedMin/roSpeedMax are not numbers; it does not spin");
    roSpeed = 0.0f;
    return;
  }
  roSpeed = engine().random().range(roSpeedMin, roSpeedMax);
}

// Per step, not per second: the rate is tied to the physics step rate.
void XueHua::fixedUpdate() { transform().rotate({0.0f, 0.0f, roSpeed}); }
