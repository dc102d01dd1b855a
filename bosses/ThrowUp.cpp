/*
 * Copies a template and launches it upward; the shorter overload fills in the spawner's position
 * and the longer one does the work.
 */
#include "bosses/ThrowUp.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody2D.h"

void throwUp(engine::Component& spawner, const engine::Template& what, float upSpeed, std::string_view field,
             bool& warned) {
  throwUp(spawner, what, spawner.transform().position(), upSpeed, field, warned);
}

void throwUp(engine::Component& spawner, const engine::Template& what, engine::Vec3 from, float upSpeed,
             std::string_view field, bool& warned) {
  engine::Engine& e = spawner.engine();
  if (!what) {
    // The caller keeps this flag between throws, so a whole barrage logs one warning.
    if (!warned)
      e.log().warn(spawner.object().name() + ": " + spawner.typeName() + "." + std::string(field) +
                   " is not set; nothing is thrown");
    warned = true;
    return;
  }
  engine::Object& copy = spawner.object().scene().instantiate(what, from, engine::Quat::identity());
  const float r = e.random().range(-0.45f, 0.45f);
  // With upSpeed 10 and r 0.3 the velocity is (3, 10); a copy without a body is made but not
  // launched.
  if (auto* body = copy.getComponent<engine::Rigidbody2D>())
    body->setVelocity(engine::Vec2{r, 1.0f} * upSpeed);
}
