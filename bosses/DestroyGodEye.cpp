/*
 * Books the removal once, then spins per physics step: roSpeed 2 at 50 steps a second makes 100
 * degrees.
 */
#include "bosses/DestroyGodEye.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

void DestroyGodEye::start() { object().scene().destroyAfter(object(), destroyTime); }

void DestroyGodEye::fixedUpdate() { transform().rotate({0.0f, 0.0f, roSpeed}); }
