#include "bosses/EnemySlime.h"

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace {

// Closer than this to a spot counts as arrived.
constexpr float kArrived = 0.1f;

}  // namespace

void EnemySlime::start() { wait = waitTime; }

void EnemySlime::update() {
  // A spot that is missing (fewer than two, or one destroyed) leaves the slime standing.
  if (i < 0 || static_cast<std::size_t>(i) >= moveSpots.size()) return;
  engine::Object* spot = moveSpots[static_cast<std::size_t>(i)].get();
  if (!spot) return;
  const float dt = static_cast<float>(engine().time().deltaTime);
  const engine::Vec2 goal = spot->transform().position().xy();
  const engine::Vec2 at = engine::moveTowards(transform().position().xy(), goal, speed * dt);
  transform().setPosition({at.x, at.y, 0.0f});
  if ((goal - at).magnitude() >= kArrived) return;
  if (waitTime > 0.0f) {
    waitTime -= dt;
    return;
  }
  if (movingRight) {
    transform().setRotation(engine::Quat::fromEuler({0.0f, -180.0f, 0.0f}));
    movingRight = false;
  } else {
    transform().setRotation(engine::Quat::identity());
    movingRight = true;
  }
  i = i == 0 ? 1 : 0;
  waitTime = wait;
}
