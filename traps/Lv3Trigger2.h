#pragma once
// Stage 3: the first blocking zone (see Lv3BlockTrigger); the scene files name its point
// "pos2".

#include "traps/Lv3BlockTrigger.h"

class Lv3Trigger2 : public Lv3BlockTrigger {
 public:
  Lv3Trigger2() : Lv3BlockTrigger("pos2") {}
};
