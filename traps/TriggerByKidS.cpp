#include "traps/TriggerByKidS.h"

#include "bosses/NiuRouMian.h"

void TriggerByKidS::arrived() {
  // The flag outlives this zone and a replay: the spawner starts whenever it next runs.
  NiuRouMian::canBoom = true;
}
