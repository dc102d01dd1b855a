/*
 * Takes the object's position from the draw context instead of its transform, and only traces it.
 */
#include "engine/app/probes/DrawProbe.h"

#include "engine/core/Engine.h"
#include "engine/render/DrawContext.h"

namespace engine {

void DrawProbe::draw(DrawContext& dc) {
  const Vec3 p = dc.drawPosition(object());
  if (auto ev = engine().trace().event("probe")) ev.str("name", object().name()).num("x", p.x).num("y", p.y);
}

}  // namespace engine
