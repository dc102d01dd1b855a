#include "game/NextLevel.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "game/StageIndex.h"
#include "game/StageRecords.h"

void NextLevel::onTriggerEnter(engine::Collider2D& other) {
  if (!other.hasObject() || !other.object().compareTag("Player")) return;
  engine::Scene& scene = object().scene();
  engine::Object* kid = scene.findWithTag("Player");
  engine::Object* rig = scene.findWithTag("CameraFollow");
  engine::Object* entry = nextLevelPlayerPos.get();
  engine::Object* cam = nextLevelCamPos.get();
  if (!kid || !rig || !entry || !cam) return;
  // The way on to the next stage is that stage's clear; an exit elsewhere is not.
  const int from = StageIndex::of(rig->transform().position().xy());
  if (from != 0 && StageIndex::of(cam->transform().position().xy()) == from + 1)
    StageRecords::leftByExit(engine(), from);
  // The Kid keeps its velocity; only its place changes.
  kid->transform().setPosition(entry->transform().position());
  StageIndex::moveRig(*rig, cam->transform().position());
}
