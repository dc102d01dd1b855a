/*
 * Makes Animator available to the component registry under its name, with its controller reference
 * as a field.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

void registerAnimComponents(ComponentRegistry& registry) {
  registry.add<Animator>("Animator").field("controller", &Animator::controller);
}

}  // namespace engine
