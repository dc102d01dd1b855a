#pragma once
// The game's part of what the engine must know before a scene loads: the one explicit list of
// the game's component classes that scene files may name, and the program-wide state entries
// the state dump prints. The program calls both once at start.

namespace engine {
class ComponentRegistry;
}

/// Registers every component class of the game (game/, player/, audio/, traps/, bosses/,
/// menus/) with its scene fields and UI methods.
void registerGameComponents(engine::ComponentRegistry& registry);

/// Lists the game-wide record and the class flags in the program-wide state.
void registerGameState();
