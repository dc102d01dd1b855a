#pragma once
// The audio module's components as scene files name them.

namespace engine {

class ComponentRegistry;

/// Registers AudioSource with its fields "clip", "volume", "loop" and "playOnAwake".
void registerAudioComponents(ComponentRegistry& registry);

}  // namespace engine
