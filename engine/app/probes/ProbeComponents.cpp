/*
 * Fills a component registry with the five probe types: each add ties a type name to its class,
 * and the chained calls tie field names to public members through member pointers. Private state,
 * such as the draws already made or the last held list, is not registered.
 */
#include "engine/app/probes/ProbeComponents.h"

#include "engine/app/probes/DrawProbe.h"
#include "engine/app/probes/InputProbe.h"
#include "engine/app/probes/PositionProbe.h"
#include "engine/app/probes/RandomProbe.h"
#include "engine/app/probes/TweenProbe.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

void registerProbeComponents(ComponentRegistry& registry) {
  // sortingOrder is not declared in DrawProbe itself; it comes from its base Drawable.
  registry.add<DrawProbe>("DrawProbe").field("sortingOrder", &DrawProbe::sortingOrder);
  registry.add<InputProbe>("InputProbe");
  registry.add<PositionProbe>("PositionProbe").field("every", &PositionProbe::every);
  registry.add<RandomProbe>("RandomProbe")
      .field("draws", &RandomProbe::draws)
      .field("intMin", &RandomProbe::intMin)
      .field("intMax", &RandomProbe::intMax)
      .field("floatMin", &RandomProbe::floatMin)
      .field("floatMax", &RandomProbe::floatMax);
  // The ease field carries a table of two names, so Linear and OutQuad are the choices offered
  // here.
  registry.add<TweenProbe>("TweenProbe")
      .field("moveTo", &TweenProbe::moveTo)
      .field("moveSeconds", &TweenProbe::moveSeconds)
      .field("ease", &TweenProbe::ease, {{"Linear", Ease::Linear}, {"OutQuad", Ease::OutQuad}})
      .field("fadeTo", &TweenProbe::fadeTo)
      .field("fadeSeconds", &TweenProbe::fadeSeconds)
      .field("callbacks", &TweenProbe::callbacks)
      .field("timelineMoveAt", &TweenProbe::timelineMoveAt)
      .field("timelineMoveTo", &TweenProbe::timelineMoveTo);
}

}  // namespace engine
