/*
 * Samples the object's transform during the late update, at a frame interval.
 */
#include "engine/app/probes/PositionProbe.h"

#include "engine/core/Engine.h"

namespace engine {

void PositionProbe::lateUpdate() {
  Engine& e = engine();
  // With 3, frames 3 and 6 trace; 0 becomes 1, since modulo zero is undefined.
  const std::uint64_t n = every < 1 ? 1 : static_cast<std::uint64_t>(every);
  if (e.time().frame % n != 0) return;
  const Vec3 p = transform().position();
  if (auto ev = e.trace().event("probe")) ev.str("name", object().name()).num("x", p.x).num("y", p.y);
}

}  // namespace engine
