#pragma once
// Stage 3: the second blocking zone (see Lv3BlockTrigger); the scene files name its point
// "pos1".

#include "traps/Lv3BlockTrigger.h"

class Lv3Trigger3 : public Lv3BlockTrigger {
 public:
  Lv3Trigger3() : Lv3BlockTrigger("pos1") {}
};
