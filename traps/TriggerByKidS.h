#pragma once
// The big slide that opens the slime figure's attack: like TriggerByKid, with its own heavier
// sound, and on arrival it raises the slime spawner's program-wide start flag before the zone
// removes itself.

#include "traps/TriggerByKid.h"

class TriggerByKidS : public TriggerByKid {
 protected:
  const char* springSound() const override { return "AppleBigMove"; }
  void arrived() override;
};
