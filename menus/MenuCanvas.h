#pragma once
// The main menu's operations, bound to its buttons in the menu scene: start the game, show and
// hide the how-to-play panel, quit, and open the studio's profile page. Where the config names
// no real page (none, or a placeholder on a reserved example domain), or the page cannot be
// opened, About shows its own panel instead: the game's name, version and credits, and why no
// page opened.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

class MenuCanvas : public engine::Component {
 public:
  /// Index of the game scene that StartGame loads.
  static constexpr int kGameScene = 1;
  /// The config asset that holds the profile page's address under "profileUrl".
  static constexpr std::string_view kConfigAsset = "config/game.json";

  /// The panel with the how-to-play text; inactive until opened.
  engine::ObjectRef howToPlayPanel;
  /// The Controls panel (a ControlsPanel); inactive until opened.
  engine::ObjectRef controlsPanel;
  /// The About panel; inactive until About has no page to open.
  engine::ObjectRef aboutPanel;
  /// The panel's text: name, version and credits, filled from the config.
  engine::ComponentRef<engine::Text> aboutText;
  /// The panel's line that says why no page opened.
  engine::ComponentRef<engine::Text> aboutStatus;

  /// Loads the game scene in place of the menu (after this frame).
  void StartGame();
  /// Shows the how-to-play panel.
  void OpenHowToPlay();
  /// Hides the how-to-play panel.
  void CloseHowToPlay();
  /// Shows the Controls panel.
  void OpenControls();
  /// Hides the Controls panel.
  void CloseControls();
  /// Ends the program.
  void QuitGame();
  /// Opens the configured profile page in the system's browser. Only http and https addresses
  /// are opened; a missing setting or any other address gives one warning and opens nothing.
  /// With no real page, or when it cannot be opened, the About panel shows instead.
  void AboutMe();
  /// Hides the About panel.
  void CloseAbout();

  /// True for an address that is no real page: empty, or on a domain reserved for examples
  /// (example.com, .net, .org and their subdomains; the .example, .test, .invalid and
  /// .localhost names).
  static bool isPlaceholderAddress(std::string_view url);

 protected:
  /// Starts loading the game scene's sounds in the background while the menu is shown, so the
  /// frame that starts the game does not wait for them.
  void start() override;

 private:
  void setPanel(bool shown);
  void showAbout(const std::string& status);
};
