#include "bosses/TibboFullScreen.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

// Start runs when the object is first switched on, not when the scene loads.
void TibboFullScreen::start() { object().scene().destroyAfter(object(), kShowSeconds); }
