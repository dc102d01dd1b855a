#include "game/ToRandomLevel.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "game/GameController.h"
#include "game/StageIndex.h"

void ToRandomLevel::start() {
  // Aimed once; without a Kid (dead, or none yet) the exit only spins where it is.
  if (engine::Object* kid = GameController::playerTransform.get()) {
    const engine::Vec3 aim = (kid->transform().position() - transform().position()).normalized() * speed;
    if (engine::Rigidbody2D* body = rb2d.get()) body->setVelocity(aim.xy());
  }
  // The three stage entries it can send to, whatever the scene held.
  nextLevelPlayerPos = {{-10.07f, -153.566f, 0.0f}, {-11.26f, -194.57f, 0.0f}, {-11.08f, -246.54f, 0.0f}};
  nextLevelCamPos = {{0.0f, -150.0f, 0.0f}, {0.0f, -200.0f, 0.0f}, {0.0f, -250.0f, 0.0f}};
}

void ToRandomLevel::fixedUpdate() { transform().rotate({0.0f, 0.0f, roSpeed}); }

void ToRandomLevel::onTriggerEnter(engine::Collider2D& other) {
  if (!other.hasObject() || !other.object().compareTag("Player")) return;
  engine::Scene& scene = object().scene();
  engine::Object* kid = scene.findWithTag("Player");
  engine::Object* rig = scene.findWithTag("CameraFollow");
  if (!kid || !rig) return;
  // Drawn over the Kid's entries; a camera table that is shorter is never read past its end.
  const int count = static_cast<int>(nextLevelPlayerPos.size());
  const int i = engine().random().range(0, count);
  if (i < 0 || i >= count || i >= static_cast<int>(nextLevelCamPos.size())) return;
  kid->transform().setPosition(nextLevelPlayerPos[static_cast<std::size_t>(i)]);
  StageIndex::moveRig(*rig, nextLevelCamPos[static_cast<std::size_t>(i)]);
}
