#pragma once
// The video module's components as scene files name them.

namespace engine {

class ComponentRegistry;

/// Registers VideoPlayer with its field "video".
void registerVideoComponents(ComponentRegistry& registry);

}  // namespace engine
