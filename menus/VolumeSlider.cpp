/*
 * Keeps the slider, the stored volume and the audio system in step. start makes sure a value is
 * stored, and Load moves the slider to it; ChangeVolume takes the slider's value to the audio
 * system and, through Save, to the store. applyStoredVolume does the audio part without a slider.
 */
#include "menus/VolumeSlider.h"

#include <string>

#include "engine/app/SettingsStore.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Slider.h"

void VolumeSlider::start() {
  auto* settings = engine().system<engine::SettingsStore>();
  if (!settings) {
    engine().log().warn("VolumeSlider: no settings store; the volume is not kept");
    return;
  }
  if (!settings->has(kKey)) settings->set(kKey, kDefaultVolume);
  Load();
}

void VolumeSlider::Load() {
  auto* settings = engine().system<engine::SettingsStore>();
  engine::Slider* slider = volumeSlider.get();
  if (!settings || !slider) {
    if (!slider) engine().log().warn("VolumeSlider on '" + object().name() + "': volumeSlider is not set");
    return;
  }
  // Example with a slider range of 0 to 1, standing at 1: a stored 1.5 clamps to 1, no change is
  // reported, and 1 != 1.5 makes ChangeVolume store 1.
  const float stored = settings->get(kKey, kDefaultVolume);
  slider->setValue(stored);
  // The slider reports only a change of its own value. A stored value outside its range that
  // clamps onto the value it already had would stay unapplied and unclamped in the file.
  if (slider->value != stored) ChangeVolume();
}

void VolumeSlider::ChangeVolume() {
  engine::Slider* slider = volumeSlider.get();
  if (!slider) return;
  if (auto* audio = engine().system<engine::AudioSystem>()) audio->setMasterVolume(slider->value);
  Save();
}

void VolumeSlider::Save() {
  engine::Slider* slider = volumeSlider.get();
  auto* settings = engine().system<engine::SettingsStore>();
  if (slider && settings) settings->set(kKey, slider->value);
}

void applyStoredVolume(engine::Engine& engine) {
  auto* settings = engine.system<engine::SettingsStore>();
  auto* audio = engine.system<engine::AudioSystem>();
  if (!settings || !audio) return;
  // Nothing is written here: a missing key is read as the default and stays missing.
  audio->setMasterVolume(settings->get(VolumeSlider::kKey, VolumeSlider::kDefaultVolume));
}
