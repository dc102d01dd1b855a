#pragma once
// The overlay's note about saving: while the Kid stands in a save point it names the keys that
// save ("Z / J: save", from the action map's bindings with the player's own controls, built
// again when those change), and after a save it says "Saved" for a moment. Hidden otherwise.
// It sits on an overlay object with the Text (on it or a child) and, optionally, an Image
// behind it that shows with it; it only reads the save points, saving itself stays with them.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class SavePrompt : public engine::Component {
 public:
  /// How long "Saved" shows after a save, seconds.
  float savedTime = 1.5f;

  /// The prompt's text for the save keys `keys` ("Z / J"); with no key bound, no key is named.
  static std::string promptFor(const std::string& keys);
  /// The text shown after a save.
  static constexpr const char* kSavedText = "Saved";

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  engine::ComponentRef<engine::Text> label_;
  engine::ComponentRef<engine::Image> backing_;
  void buildPrompt();

  std::string prompt_;
  std::uint64_t promptControls_ = 0;  // the controls change count prompt_ was built for
  std::uint64_t seenSaves_ = 0;
  float savedLeft_ = 0.0f;
};
