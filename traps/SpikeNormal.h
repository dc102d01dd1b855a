#pragma once
// Marks a plain spike in the scene. It has no fields and no behaviour: a plain spike kills
// through its "Enemy" tag alone.

#include "engine/core/Component.h"

class SpikeNormal : public engine::Component {};
