#pragma once
// The slime rain of the final battle. While its start flag is up and the battle's video plays,
// it throws a burst of slimes every coldTime seconds, all of one burst from one random point of
// the rectangle between two corner markers. The first time it finds the video stopped (checked
// only when a burst is due) it lowers the flag and, if the Kid still lives, switches on the
// success object. The flag is program-wide: the battle's zone raises it a second after the Kid
// walks in, and the replay clears it.
//
// The countdown runs from the rain's first frame whether or not the flag is up, and a frame
// that brings it to 0 or below only counts: the burst comes in the next frame. Bursts do not
// wait for each other; they overlap when slimeQuantity x intervalTime is longer than the period.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/routine/Routine.h"
#include "engine/video/VideoPlayer.h"

class BossBullets : public engine::Component {
 public:
  /// The rain may shoot. Raised by the battle's zone; lowered by the rain when its video has
  /// stopped, and by the replay.
  static inline bool canShoot = false;
  /// One corner of the spawn rectangle (its world position, read at each burst).
  engine::ObjectRef leftTopPos;
  /// The opposite corner of the spawn rectangle (world position, read at each burst).
  engine::ObjectRef rightDownPos;
  /// The slime copied for every throw; it should carry a Rigidbody2D for its launch.
  engine::Template slime;
  /// Slimes in one burst (0 or less: a burst throws none, the period runs on).
  int slimeQuantity = 0;
  /// Launch speed straight up, units per second; the sideways share is up to 0.45 of it.
  float slimeUpSpeed = 0.0f;
  /// Seconds between two slimes of one burst.
  float intervalTime = 0.0f;
  /// Seconds: the period between bursts in the scene; while running, the time to the next one.
  float coldTime = 0.0f;
  /// The video whose playing keeps the rain going (absent: the rain ends at its first check).
  engine::ComponentRef<engine::VideoPlayer> vp;
  /// Switched on when the rain ends with the Kid alive.
  engine::ObjectRef gameSuccess;

  /// Lists the start flag in the program-wide state as "BossBullets.canShoot".
  static void registerState();

 protected:
  void start() override;
  void update() override;

 private:
  engine::Routine GenSlime();
  /// A corner's world position; an absent corner (warned at start) reads as the rain's own.
  engine::Vec3 corner(const engine::ObjectRef& marker) const;

  // The period, seconds, kept from the scene's coldTime.
  float time = 0.0f;
  bool warnedNoSlime_ = false;
};
