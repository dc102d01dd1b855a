#include "menus/MenuCanvas.h"

#include <cctype>
#include <string>

#include "audio/SoundManager.h"
#include "engine/app/AppServices.h"
#include "engine/core/ConfigFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneAssetIndex.h"
#include "engine/render/Renderer.h"

void MenuCanvas::start() {
  // What the game scene names (its music sources, sprites and animations) and the sound
  // manager's own clips load while the menu runs, so Start does not wait for files.
  const engine::AssetNames* game = nullptr;
  if (auto* index = engine().system<engine::SceneAssetIndex>()) game = index->scene(kGameScene);
  SoundManager::preload(engine(), game ? game->of<engine::asset_kind::Sound>() : std::vector<std::string>{});
  if (auto* renderer = engine().system<engine::Renderer>(); renderer && game) renderer->preload(*game);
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

void MenuCanvas::OpenControls() {
  if (engine::Object* p = controlsPanel.get()) p->setActive(true);
}

void MenuCanvas::CloseControls() {
  if (engine::Object* p = controlsPanel.get()) p->setActive(false);
}

void MenuCanvas::QuitGame() {
  // Through the services when the program has them, so a window closes the way it should.
  if (auto* app = engine().system<engine::AppServices>())
    app->quit();
  else
    engine().quit();
}

namespace {

bool endsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// The host of an http(s) address, lower case ("" when there is none).
std::string hostOf(std::string_view url) {
  const std::size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return {};
  std::string_view rest = url.substr(scheme + 3);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (const std::size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
  rest = rest.substr(0, rest.find(':'));
  std::string host(rest);
  for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  while (!host.empty() && host.back() == '.') host.pop_back();
  return host;
}

}  // namespace

bool MenuCanvas::isPlaceholderAddress(std::string_view url) {
  const std::string host = hostOf(url);
  if (host.empty()) return url.find_first_not_of(" \t") == std::string_view::npos;
  for (std::string_view domain : {"example.com", "example.net", "example.org"})
    if (host == domain || endsWith(host, "." + std::string(domain))) return true;
  for (std::string_view name : {"example", "test", "invalid", "localhost"})
    if (host == name || endsWith(host, "." + std::string(name))) return true;
  return false;
}

void MenuCanvas::showAbout(const std::string& status) {
  if (engine::Text* text = aboutText.get()) {
    // Name, version and credits are the game's own settings, so a release changes no code.
    std::string error;
    const auto read = [&](std::string_view key, std::string fallback) {
      return engine::ConfigFile::readString(kConfigAsset, key, error).value_or(std::move(fallback));
    };
    const std::string name = read("gameName", "Snare");
    const std::string version = read("version", "");
    const std::string credits = read("credits", "");
    std::string shown = name;
    if (!version.empty()) shown += "\nVersion " + version;
    if (!credits.empty()) shown += "\n\n" + credits;
    text->text = shown;
  }
  if (engine::Text* line = aboutStatus.get()) line->text = status;
  if (engine::Object* panel = aboutPanel.get()) {
    panel->setActive(true);
    return;
  }
  engine().log().warn("MenuCanvas on '" + object().name() + "': aboutPanel is not set");
}

void MenuCanvas::CloseAbout() {
  if (engine::Object* panel = aboutPanel.get()) panel->setActive(false);
}

void MenuCanvas::AboutMe() {
  std::string error;
  const std::optional<std::string> url = engine::ConfigFile::readString(kConfigAsset, "profileUrl", error);
  if (!url) {
    engine().log().warn("About: no profile page to open: " + error);
    showAbout("");
    return;
  }
  if (isPlaceholderAddress(*url)) {
    showAbout("");
    return;
  }
  auto* app = engine().system<engine::AppServices>();
  if (!app) {
    engine().log().warn("About: no application services to open " + *url);
    showAbout("Could not open " + *url);
    return;
  }
  // openUrl refuses anything but an http or https address, with its own warning.
  if (!app->openUrl(*url)) showAbout("Could not open " + *url);
}
