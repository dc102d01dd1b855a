#pragma once
// Short names of bound controls for players to read ("Z", "Space", "pad south"), so a prompt
// can say which key does what from the action map itself instead of a text that may go stale.

#include <string>
#include <string_view>

#include "engine/input/InputAction.h"
#include "engine/input/InputBinding.h"

namespace engine {

/// The control one binding names, as a player reads it: a key's name ("Z", "Space", "Esc",
/// "Up"), or "pad " and a pad button ("pad south"). "" for a composite entry, which names none.
std::string bindingLabel(const InputBinding& binding);

/// Every control that feeds `action`, each once, in the map's order, keys before pad buttons,
/// joined by `separator` ("Z / J"). "" when nothing is bound.
std::string actionLabel(const InputAction& action, std::string_view separator = " / ");

}  // namespace engine
