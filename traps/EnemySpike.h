#pragma once
// A spike that lies still until the Kid comes near, then shoots in a straight line to a marker
// at a fixed speed: the fruit's rule on a spike, with the same fields and the same behaviour,
// so it is the fruit's class under the spike's own name in the scene files.

#include "traps/EnemyApple.h"

class EnemySpike : public EnemyApple {};
