#pragma once
// The drawing components scene files may name: Camera, SpriteRenderer, TextLabel.

namespace engine {

class ComponentRegistry;

/// Registers the drawing components and their fields with `reg`.
void registerRenderComponents(ComponentRegistry& reg);

}  // namespace engine
