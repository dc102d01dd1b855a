#include "engine/app/probes/RandomProbe.h"

#include "engine/core/Engine.h"

namespace engine {

void RandomProbe::update() {
  if (drawn_ >= draws) return;
  ++drawn_;
  Engine& e = engine();
  // Drawn in a fixed order outside the trace call, so the sequence is the same with tracing off.
  const int i = e.random().range(intMin, intMax);
  const float f = e.random().range(floatMin, floatMax);
  if (auto ev = e.trace().event("probe")) ev.str("name", object().name()).integer("int", i).num("float", f);
}

}  // namespace engine
