#pragma once
// Binds the settings' slider to the master volume of every sound and keeps it in the settings
// store under "musicVolume", the one value the game keeps between runs.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Slider.h"
#include "game/GameComponents.h"

namespace engine {
class ComponentRegistry;
class Engine;
}  // namespace engine

class VolumeSlider : public engine::Component {
 public:
  /// The settings key of the master volume (it scales effects and voices too, not only music).
  static constexpr std::string_view kKey = "musicVolume";
  /// What a first launch stores and plays at.
  static constexpr float kDefaultVolume = 0.5f;

  /// Bound to the slider's value change: sets the master volume to the slider's value and
  /// stores it.
  void ChangeVolume();

 protected:
  /// Stores the default on a first launch, then moves the slider to the stored volume.
  void start() override;

 private:
  // The scene sets the private slider through the game's component list.
  friend void ::registerGameComponents(engine::ComponentRegistry& registry);

  /// Sets the slider to the stored volume (the slider clamps it to its range).
  void Load();
  /// Stores the slider's value.
  void Save();

  /// The slider; its value is the volume.
  engine::ComponentRef<engine::Slider> volumeSlider;
};

/// Sets the master volume to the stored "musicVolume" (the default when there is none). The
/// program calls it once its settings store is set up, before the first frame: the slider only
/// reports a change of its value, so a stored volume equal to the slider's starting value would
/// otherwise never reach the sound, and the game scene has no slider at all.
void applyStoredVolume(engine::Engine& engine);
