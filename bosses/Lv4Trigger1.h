#pragma once
// Stage 4's spike rain. The first time the Kid walks into the zone it lays out the whole attack
// as one timeline and removes itself: for 20 s twelve spikes of the stage slide between fixed
// points in a set order, then a thrown spike is copied at the spawn point once a second from
// 22 to 26 s and a flying stage exit from 28 to 32 s, while the Kid lives; at 34 s the way on
// opens, whatever became of the Kid. The targets of the slides are read at the entry, the
// spawn point at each copy. The timeline keeps this component's state alive after its object
// is gone, and only a replay (which stops every timeline) cuts it short.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"

class Lv4Trigger1 : public engine::Component {
 public:
  /// The twelve spikes the timeline slides about.
  engine::ObjectRef spike1;
  engine::ObjectRef spike2;
  engine::ObjectRef spike3;
  engine::ObjectRef spike4;
  engine::ObjectRef spike5;
  engine::ObjectRef spike6;
  engine::ObjectRef spike7;
  engine::ObjectRef spike8;
  engine::ObjectRef spike9;
  engine::ObjectRef spike10;
  engine::ObjectRef spike11;
  engine::ObjectRef spike12;
  /// Points the spikes slide to (their world positions at the entry).
  engine::ObjectRef pos1;
  engine::ObjectRef pos2;
  engine::ObjectRef pos3;
  engine::ObjectRef pos4;
  engine::ObjectRef pos5;
  engine::ObjectRef pos6;
  engine::ObjectRef pos7;
  /// Second stops of the spikes that first went to pos3 ... pos7.
  engine::ObjectRef pos31;
  engine::ObjectRef pos41;
  engine::ObjectRef pos51;
  engine::ObjectRef pos61;
  engine::ObjectRef pos71;
  /// Seconds each slide of spike1 and spike2 takes.
  float moveTime1 = 0.0f;
  /// Seconds each slide to pos3 ... pos7 takes.
  float moveTime2 = 0.0f;
  /// Seconds each slide to pos31 ... pos71 takes.
  float moveTime3 = 0.0f;
  /// The thrown spike copied from 22 to 26 s.
  engine::Template spikePrefeb;
  /// The flying stage exit copied from 28 to 32 s.
  engine::Template nextLevelPrefeb;
  /// The way to the next stage; switched on at 34 s.
  engine::ObjectRef nextLevelEnter;
  /// Where every copy appears (its world position at each copy).
  engine::ObjectRef attackPos;
  /// The Kid, looked up by its tag before the first frame; absent once it has died.
  engine::ObjectRef playerTrans;

  void onTriggerEnter(engine::Collider2D& other) override;

 protected:
  void start() override;

 private:
  void SpikeAttack();
  void NextLevelAttack();
  // One copy of `what` at attackPos, while the Kid lives.
  void attackWith(const engine::Template& what);
};
