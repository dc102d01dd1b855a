#pragma once
// Binds the settings' two drop-down lists to the screen mode: the resolution list (the six
// modes, 3840 x 2160 first) and the full-screen list (0 full screen, 1 windowed). The choice
// lives in the game-wide record for the whole run and is asserted on the screen every frame.
// A change made elsewhere (the full-screen key) is taken into the lists first, so they show
// what the screen does instead of undoing it.

#include <optional>

#include "engine/app/ScreenMode.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Dropdown.h"

class ResolutionSelection : public engine::Component {
 public:
  /// The resolution list, with the six modes in the order of engine::kScreenModes.
  engine::ComponentRef<engine::Dropdown> ddList;
  /// The full-screen list: option 0 full screen, option 1 windowed.
  engine::ComponentRef<engine::Dropdown> ddIsFullScreen;

 protected:
  /// Shows the game-wide choice in the lists.
  void start() override;
  /// Writes the lists back to the game-wide record and requests that screen mode.
  void update() override;

 private:
  bool listsSet();
  /// Shows a mode that was asked for elsewhere in the lists.
  void adopt(const engine::ScreenRequest& mode);
  bool warned_ = false;
  std::optional<engine::ScreenRequest> asked_;  // what this component last asked for
};
