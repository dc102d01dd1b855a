#pragma once
// Keeps the player's own controls in the settings store under "controls" (the text form of
// engine::BindingOverrides, only the rows that differ from the built-in map) and lays them over
// the action map at start. Without the entry the built-in map is used as it is; a damaged entry
// is reported once, left in the file, and the built-in map is used until the player picks anew.

#include <string>
#include <string_view>

#include "engine/input/BindingOverrides.h"

namespace engine {
class Engine;
}  // namespace engine

/// The settings key of the player's controls.
inline constexpr std::string_view kControlsKey = "controls";

/// Reads the stored controls and lays them over every copy of the action map (the built-in map
/// when there are none, so an earlier run's controls do not linger).
void applyStoredControls(engine::Engine& engine);
/// Stores `controls` (removing the entry when empty) and lays them over every copy at once.
/// Returns false when the settings could not be written (the controls hold for this run). In a
/// run whose controls come from a script (useControlsForRun) nothing is written and it returns
/// false: controls built on a recording's map must not overwrite the player's own.
bool storeControls(engine::Engine& engine, const engine::BindingOverrides& controls);
/// Whether this run plays with a script's controls (useControlsForRun), so changes hold for
/// the run only.
bool controlsAreRunOnly();
/// The controls in use as BindingOverrides text ("" for the built-in map), for a recording.
std::string controlsInUseText();
/// Lays `controls` (BindingOverrides text; "" the built-in map) over every copy for this run
/// only, as a replay must: nothing is stored, now or by a later change in the Controls panel,
/// until the stored controls are applied again (the next run). A damaged text is reported and
/// the built-in map used.
void useControlsForRun(engine::Engine& engine, const std::string& controls);
/// Everything the settings hold that acts at start: the volume and the controls.
void applyStoredSettings(engine::Engine& engine);
