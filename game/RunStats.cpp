/*
 * Counts deaths and play time on each update from GameController's alive flag, then writes both
 * into the window title. The totals are static, so they outlive the component, and registerState
 * gives ProgramState their addresses.
 */
#include "game/RunStats.h"

#include "engine/core/ClockText.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonText.h"
#include "engine/core/ProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "game/GameController.h"

std::string RunStats::titleFor(int deathCount, double seconds) {
  return "Snare - Deaths: " + std::to_string(deathCount) + " - Time: " + clockFor(seconds);
}

std::string RunStats::clockFor(double seconds) { return engine::clockText(seconds, ':'); }

void RunStats::registerState() {
  auto& state = engine::ProgramState::instance();
  state.addInt("RunStats.deaths", &deaths);
  state.addValue("RunStats.playTime", &playTime,
                 [](std::string& out) { engine::json::appendNumber(out, static_cast<float>(playTime)); });
  state.addBool("RunStats.wasAlive", &wasAlive);
  state.addBool("RunStats.finished", &finished);
}

void RunStats::update() {
  const bool alive = GameController::isGameAlive;
  if (!finished) {
    // Only the change from alive to not alive counts, so a Kid that stays dead for many frames
    // adds one death.
    if (wasAlive && !alive) ++deaths;
    playTime += engine().time().deltaTime;
  }
  // Kept current even after finished, when the counters no longer move.
  wasAlive = alive;

  // Headless runs have no window: the counters still count.
  auto* renderer = engine().system<engine::Renderer>();
  if (engine::Window* window = renderer ? renderer->window() : nullptr)
    window->setTitle(titleFor(deaths, playTime));
}
