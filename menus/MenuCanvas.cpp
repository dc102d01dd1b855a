#include "menus/MenuCanvas.h"

#include <string>

#include "audio/SoundManager.h"

#include "engine/app/AppServices.h"
#include "engine/core/ConfigFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

void MenuCanvas::start() {
  // The stage music is the clip of the game scene's music source (scenes/game.json).
  SoundManager::preload(engine(), {"StageMusic"});
}

void MenuCanvas::StartGame() { engine().requestLoad(kGameScene); }

void MenuCanvas::setPanel(bool shown) {
  if (engine::Object* panel = howToPlayPanel.get()) {
    panel->setActive(shown);
    return;
  }
  engine().log().warn("MenuCanvas on '" + object().name() + "': howToPlayPanel is not set");
}

void MenuCanvas::OpenHowToPlay() { setPanel(true); }

void MenuCanvas::CloseHowToPlay() { setPanel(false); }

void MenuCanvas::QuitGame() {
  // Through the services when the program has them, so a window closes the way it should.
  if (auto* app = engine().system<engine::AppServices>())
    app->quit();
  else
    engine().quit();
}

void MenuCanvas::AboutMe() {
  std::string error;
  const std::optional<std::string> url = engine::ConfigFile::readString(kConfigAsset, "profileUrl", error);
  if (!url) {
    engine().log().warn("About: no profile page to open: " + error);
    return;
  }
  auto* app = engine().system<engine::AppServices>();
  if (!app) {
    engine().log().warn("About: no application services to open " + *url);
    return;
  }
  // openUrl refuses anything but an http or https address, with its own warning.
  app->openUrl(*url);
}
