#include "game/PauseMenu.h"

#include <algorithm>
#include <utility>

#include "engine/app/AppServices.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/BindingLabel.h"
#include "engine/input/InputSystem.h"
#include "game/RunStats.h"

std::string PauseMenu::controlsListFor(PlayerInputActions& actions) {
  const auto g = actions.GamePlay();
  const std::pair<const char*, engine::InputAction*> rows[] = {
      {"Move", &g.Move()},   {"Jump", &g.Jump()},     {"Strike and shoot", &g.Attack()},
      {"Save", &g.Save()},   {"Replay", &g.Replay()}, {"Quit", &g.Quit()},
      {"Pause", &g.Pause()},
  };
  std::string out;
  for (const auto& [what, action] : rows) {
    const std::string keys = engine::actionLabel(*action);
    if (!out.empty()) out += '\n';
    out += std::string(what) + ": " + (keys.empty() ? "not bound" : keys);
  }
  return out;
}

std::string PauseMenu::hintFor(PlayerInputActions& actions) {
  const auto g = actions.GamePlay();
  const auto part = [](const engine::InputAction& action, const char* what) {
    const std::string keys = engine::actionLabel(action);
    return keys.empty() ? std::string() : keys + ": " + what;
  };
  const std::string resume = part(g.Pause(), "resume");
  const std::string replay = part(g.Replay(), "replay");
  if (resume.empty() || replay.empty()) return resume + replay;
  // The overlay's line holds about this many letters: more (a pad's buttons named too) go on
  // a second line rather than past the frame.
  constexpr std::size_t kOneLine = 44;
  return resume + (resume.size() + 4 + replay.size() > kOneLine ? "\n" : "    ") + replay;
}

PauseMenu::~PauseMenu() { PlayerInputActions::removeControlsListener(controlsListener_); }

void PauseMenu::awake() {
  controls = std::make_unique<PlayerInputActions>();
  // A rebind in the overlay's Controls panel happens while paused, when no update runs.
  controlsListener_ = PlayerInputActions::addControlsListener([this] {
    if (paused_) showHint();
  });
  auto gameplay = controls->GamePlay();
  gameplay.Pause().started.subscribe([this](const engine::CallbackContext&) {
    if (paused_)
      Resume();
    else
      Pause();
  });
  // The overlay's replay reloads the scene; the reloaded game must not come back paused.
  gameplay.Replay().started.subscribe([this](const engine::CallbackContext&) { Resume(); });
}

void PauseMenu::onEnable() {
  if (controls) controls->GamePlay().Enable();
}

void PauseMenu::onDisable() {
  if (controls) controls->GamePlay().Disable();
}

void PauseMenu::start() {
  seenFocusLosses_ = focusLosses();
  seenPads_ = connectedPads();
  if (!panel) engine().log().warn("PauseMenu on '" + object().name() + "': panel is not set");
}

void PauseMenu::update() {
  // Runs only while the world does: a pad pulled out while paused is no reason to pause again.
  std::vector<int> pads = connectedPads();
  const bool padLost = std::any_of(seenPads_.begin(), seenPads_.end(), [&](int id) {
    return std::find(pads.begin(), pads.end(), id) == pads.end();
  });
  seenPads_ = std::move(pads);
  if (padLost) {
    Pause();
    return;
  }
  // A loss while paused is seen again when it resumes.
  const std::uint64_t losses = focusLosses();
  if (losses == seenFocusLosses_) return;
  seenFocusLosses_ = losses;
  Pause();
}

void PauseMenu::onDestroy() {
  PlayerInputActions::removeControlsListener(std::exchange(controlsListener_, 0));
  // Gone with its scene while holding the pause: the next scene must not start stopped.
  if (paused_) setPaused(false);
}

void PauseMenu::Pause() {
  if (!paused_) setPaused(true);
}

void PauseMenu::Resume() {
  if (paused_) setPaused(false);
}

void PauseMenu::OpenControls() {
  if (engine::Text* text = controlsText.get()) text->text = controlsListFor(*controls);
  if (engine::Object* list = controlsPanel.get()) list->setActive(true);
}

void PauseMenu::CloseControls() {
  if (engine::Object* list = controlsPanel.get()) list->setActive(false);
}

void PauseMenu::QuitGame() {
  if (auto* app = engine().system<engine::AppServices>())
    app->quit();
  else
    engine().quit();
}

void PauseMenu::setPaused(bool on) {
  paused_ = on;
  engine().setWorldPaused(on);
  if (auto* audio = engine().system<engine::AudioSystem>()) audio->setPaused(on);
  if (on) {
    if (engine::Text* deaths = deathsText.get()) deaths->text = "Deaths: " + std::to_string(RunStats::deaths);
    if (engine::Text* time = timeText.get()) time->text = "Time: " + RunStats::clockFor(RunStats::playTime);
    showHint();
  } else {
    CloseControls();
    // Losses while paused are no reason to pause again once the player resumes.
    seenFocusLosses_ = focusLosses();
    seenPads_ = connectedPads();
  }
  hidePrompts(on);
  if (engine::Object* overlay = panel.get()) overlay->setActive(on);
  if (auto e = engine().trace().event("pause")) e.boolean("on", on);
}

void PauseMenu::showHint() {
  if (engine::Text* hint = hintText.get()) hint->text = hintFor(*controls);
}

void PauseMenu::hidePrompts(bool hide) {
  if (!hide) {
    for (const auto& ref : hidden_)
      if (engine::UiElement* piece = ref.get()) piece->setEnabled(true);
    hidden_.clear();
    return;
  }
  // Their own updates stand still while paused: what shows now would stay on screen.
  std::vector<engine::Object*> todo;
  for (const auto& ref : hideWhilePaused)
    if (engine::Object* o = ref.get()) todo.push_back(o);
  while (!todo.empty()) {
    engine::Object* o = todo.back();
    todo.pop_back();
    if (engine::UiElement* piece = o->getComponent<engine::UiElement>(); piece && piece->enabled()) {
      piece->setEnabled(false);
      hidden_.push_back(o->getComponentRef<engine::UiElement>());
    }
    todo.insert(todo.end(), o->children().begin(), o->children().end());
  }
}

std::uint64_t PauseMenu::focusLosses() const {
  const auto* app = engine().system<engine::AppServices>();
  return app ? app->focusLosses() : 0;
}

std::vector<int> PauseMenu::connectedPads() const {
  std::vector<int> ids;
  if (const auto* input = engine().system<engine::InputSystem>())
    for (const auto& pad : input->devices().pads()) ids.push_back(pad.id);
  return ids;
}
