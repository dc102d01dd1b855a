/*
 * Books the removal once at start, so no per-frame countdown is kept.
 */
#include "bosses/DestroySlime.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

void DestroySlime::start() { object().scene().destroyAfter(object(), destroyTime); }
