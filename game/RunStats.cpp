#include "game/RunStats.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/JsonText.h"
#include "engine/core/ProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "game/GameController.h"

std::string RunStats::titleFor(int deathCount, double seconds) {
  return "Snare - Deaths: " + std::to_string(deathCount) + " - Time: " + clockFor(seconds);
}

std::string RunStats::clockFor(double seconds) {
  const auto whole =
      static_cast<std::int64_t>(std::isfinite(seconds) && seconds > 0 ? std::floor(seconds) : 0);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", static_cast<long long>(whole / 3600),
                static_cast<long long>(whole / 60 % 60), static_cast<long long>(whole % 60));
  return buf;
}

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
    if (wasAlive && !alive) ++deaths;
    playTime += engine().time().deltaTime;
  }
  wasAlive = alive;

  // Headless runs have no window: the counters still count.
  auto* renderer = engine().system<engine::Renderer>();
  if (engine::Window* window = renderer ? renderer->window() : nullptr)
    window->setTitle(titleFor(deaths, playTime));
}
