#pragma once
// The animation components scene files may name, with their fields.

namespace engine {

class ComponentRegistry;

/// Registers Animator (field "controller": the name of an assets/anim/<name>.json file).
void registerAnimComponents(ComponentRegistry& registry);

}  // namespace engine
