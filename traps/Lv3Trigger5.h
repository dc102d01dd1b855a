#pragma once
// Stage 3: a figure offers a treat and a piece of ground moves in two legs (see
// Lv3TwoLegTrigger); the scene files name the ground "ground".

#include "traps/Lv3TwoLegTrigger.h"

class Lv3Trigger5 : public Lv3TwoLegTrigger {
 public:
  Lv3Trigger5() : Lv3TwoLegTrigger("ground", "Mossa-Treat") {}
};
