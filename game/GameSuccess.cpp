#include "game/GameSuccess.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "game/RunStats.h"
#include "game/StageIndex.h"
#include "game/StageRecords.h"

void GameSuccess::onTriggerEnter(engine::Collider2D& other) {
  if (!other.hasObject() || !other.object().compareTag("Player")) return;
  // Removal waits for the end of the frame; a second report before then must not count.
  if (object().destroyPending()) return;
  if (engine::Object* banner = congrats.get()) banner->setActive(true);
  // The ending is the last stage's exit and the whole game's end.
  StageRecords::leftByExit(engine(), StageIndex::kCount);
  StageRecords::gameFinished(engine());
  // The run is over: the title's deaths and time stand still from here.
  RunStats::finished = true;
  object().scene().destroy(object());
}
