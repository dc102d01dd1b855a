/*
 * Steps the engine until it wants to quit or the frame limit is reached; zero frames runs nothing.
 */
#include "engine/backend/headless/HeadlessLoop.h"

#include "engine/core/Engine.h"

namespace engine {

std::uint64_t HeadlessLoop::run(Engine& engine, double dt, std::optional<std::uint64_t> frames) {
  std::uint64_t n = 0;
  while (!engine.quitRequested() && (!frames || n < *frames)) {
    engine.step(dt);
    ++n;
  }
  return n;
}

}  // namespace engine
