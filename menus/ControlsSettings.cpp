/*
 * Carries the player's controls between the settings store and the action map. runOnly decides
 * whether a change is written: useControlsForRun sets it and applyStoredControls clears it, so the
 * two must be called once per run as that run needs.
 */
#include "menus/ControlsSettings.h"

#include <string>

#include "engine/app/SettingsStore.h"
#include "engine/core/Engine.h"
#include "menus/VolumeSlider.h"
#include "player/input/PlayerInputActions.h"

namespace {

// Set while the run plays with a script's controls rather than the player's.
bool runOnly = false;

}  // namespace

bool controlsAreRunOnly() { return runOnly; }

void applyStoredControls(engine::Engine& engine) {
  runOnly = false;
  engine::BindingOverrides controls;
  auto* settings = engine.system<engine::SettingsStore>();
  // With no settings store or no entry, controls stays empty, which means the built-in map.
  if (const auto text = settings ? settings->getText(kControlsKey) : std::nullopt) {
    std::string error;
    if (auto parsed = engine::BindingOverrides::parse(*text, &error))
      controls = std::move(*parsed);
    else
      engine.log().warn("settings: the stored controls are damaged (" + error +
                        "): the built-in controls are used");
  }
  PlayerInputActions::setPlayerControls(std::move(controls));
}

bool storeControls(engine::Engine& engine, const engine::BindingOverrides& controls) {
  // Done before the store is looked at, so the change takes effect even when nothing can be
  // written.
  PlayerInputActions::setPlayerControls(controls);
  auto* settings = engine.system<engine::SettingsStore>();
  if (!settings || runOnly) return false;
  return controls.empty() ? settings->remove(kControlsKey) : settings->setText(kControlsKey, controls.text());
}

std::string controlsInUseText() { return PlayerInputActions::playerControls().text(); }

void useControlsForRun(engine::Engine& engine, const std::string& controls) {
  std::string error;
  auto parsed = engine::BindingOverrides::parse(controls, &error);
  if (!parsed)
    engine.log().warn("the script's controls are damaged (" + error + "): the built-in controls are used");
  // A damaged text still replaces the controls in use, with empty overrides, so the player's own
  // do not carry over into the run. runOnly is set in either case.
  PlayerInputActions::setPlayerControls(parsed ? std::move(*parsed) : engine::BindingOverrides{});
  runOnly = true;
}

void applyStoredSettings(engine::Engine& engine) {
  applyStoredVolume(engine);
  applyStoredControls(engine);
}
