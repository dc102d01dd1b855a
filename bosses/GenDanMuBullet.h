#pragma once
// The text barrage of stage 5. While its start flag is up it sends a wave every coldTime
// seconds: "Block", and one flying line (a copy of danMuBullet) from each spawn point in order.
// After stopCount waves it switches on the way on and lowers the flag. The flag is
// program-wide: the stage's zone raises it, and the replay clears it. Raised again once the
// barrage is spent, it brings exactly one more wave.
//
// The countdown runs from the barrage's first frame whether or not the flag is up, and a frame
// that brings it to 0 or below only counts: the wave comes in the next frame.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"

class GenDanMuBullet : public engine::Component {
 public:
  /// The barrage may fire its waves. Raised by the stage's zone; lowered by the barrage after
  /// its last wave, and by the replay.
  static inline bool canMove = false;
  /// Switched on after the last wave.
  engine::ObjectRef goNext;
  /// The flying line copied at every spawn point (it should carry DanMuBullet).
  engine::Template danMuBullet;
  /// Waves still to send; the barrage ends after the wave that brings it to 0 or below.
  int stopCount = 15;
  /// The spawn points (their world positions, read at each wave), one line each per wave.
  std::vector<engine::ObjectRef> tfs;
  /// Seconds: the period between waves in the scene; while running, the time to the next one.
  float coldTime = 0.0f;

  /// Lists the start flag in the program-wide state as "GenDanMuBullet.canMove".
  static void registerState();

 protected:
  void start() override;
  void update() override;

 private:
  void GenDanMu();

  // The period, seconds, kept from the scene's coldTime.
  float time = 0.0f;
  bool warnedNoLine_ = false;
};
