#pragma once
// The video module's components as scene files name them.

namespace engine {

class ComponentRegistry;

/// Registers VideoPlayer with its fields "video", "pixelsPerUnit" and "sortingOrder".
void registerVideoComponents(ComponentRegistry& registry);

}  // namespace engine
