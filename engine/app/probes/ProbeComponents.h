#pragma once
// The diagnostic components engine fixtures may name (PositionProbe, RandomProbe, TweenProbe,
// InputProbe, DrawProbe). They trace what the engine does without any game code, for
// determinism checks and for looking at what a window run draws.

namespace engine {

class ComponentRegistry;

/// Registers the probes with their fields.
void registerProbeComponents(ComponentRegistry& registry);

}  // namespace engine
