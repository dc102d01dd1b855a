#pragma once
// The diagnostic components engine fixtures may name (PositionProbe, RandomProbe, TweenProbe).
// They trace what the engine does without any game code, for determinism checks.

namespace engine {

class ComponentRegistry;

/// Registers PositionProbe, RandomProbe and TweenProbe with their fields.
void registerProbeComponents(ComponentRegistry& registry);

}  // namespace engine
