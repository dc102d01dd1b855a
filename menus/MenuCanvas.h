#pragma once
// The main menu's operations, bound to its buttons in the menu scene: start the game, show and
// hide the how-to-play panel, quit, and open the studio's profile page.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class MenuCanvas : public engine::Component {
 public:
  /// Index of the game scene that StartGame loads.
  static constexpr int kGameScene = 1;
  /// The config asset that holds the profile page's address under "profileUrl".
  static constexpr std::string_view kConfigAsset = "config/game.json";

  /// The panel with the how-to-play text; inactive until opened.
  engine::ObjectRef howToPlayPanel;

  /// Loads the game scene in place of the menu (after this frame).
  void StartGame();
  /// Shows the how-to-play panel.
  void OpenHowToPlay();
  /// Hides the how-to-play panel.
  void CloseHowToPlay();
  /// Ends the program.
  void QuitGame();
  /// Opens the configured profile page in the system's browser. Only http and https addresses
  /// are opened; a missing setting or any other address gives one warning and opens nothing.
  void AboutMe();

 protected:
  /// Starts loading the game scene's sounds in the background while the menu is shown, so the
  /// frame that starts the game does not wait for them.
  void start() override;

 private:
  void setPanel(bool shown);
};
