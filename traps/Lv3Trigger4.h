#pragma once
// Stage 3: a group of figures says hello and moves in two legs (see Lv3TwoLegTrigger); the
// scene files name the group "mossaGroup".

#include "traps/Lv3TwoLegTrigger.h"

class Lv3Trigger4 : public Lv3TwoLegTrigger {
 public:
  Lv3Trigger4() : Lv3TwoLegTrigger("mossaGroup", "Mossa-Hello") {}
};
