#pragma once
// The final battle's script. When the Kid walks into its zone it lays out 42 seconds of the
// fight on one timeline and removes itself; the timeline runs on by itself and keeps this
// component's fields in use:
//   0 s  six slow eyes, one at each spawn point;  7 s  six fast eyes at the same points
//        (each copy is removed 10 s after it was made);
//   15 s to 26 s  four dives of the general: it fades out, comes back at the Kid's x (or
//        where it last stood once the Kid is gone), speaks, drops by offsetY and rises again;
//   27 s to 28.1 s  it fades out and comes back at its start, visible;
//   29 s  the central eye fades in;  30 s and 42 s  the central eye throws a bomb barrage.
// The replay stops the timeline with every other tween; the reloaded scene brings the zone back.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/render/SpriteRenderer.h"

class Lv6Trigger1 : public engine::Component {
 public:
  /// Spawn points of the eyes (world positions, read when each eye is made); entries 0 to 5.
  std::vector<engine::ObjectRef> posList1;
  /// First-wave eyes: entry n is copied at posList1[n], with no rotation; entries 0 to 5.
  std::vector<engine::Template> godEyesSlow;
  /// Second-wave eyes, copied the same way; entries 0 to 5.
  std::vector<engine::Template> godEyesFast;
  /// The five pictures that make up the general, faded out and in together.
  engine::ComponentRef<engine::SpriteRenderer> sr1;
  engine::ComponentRef<engine::SpriteRenderer> sr2;
  engine::ComponentRef<engine::SpriteRenderer> sr3;
  engine::ComponentRef<engine::SpriteRenderer> sr4;
  engine::ComponentRef<engine::SpriteRenderer> sr5;
  /// The general, placed and moved as a whole.
  engine::ObjectRef jiangJunTrans;
  /// Depth of one dive, world units (the rise after it climbs as much).
  float offsetY = 0.0f;
  /// The central eye's picture, faded in before its first barrage.
  engine::ComponentRef<engine::SpriteRenderer> sr6;
  /// The central eye; it carries the GodEyeAutoRo whose barrages this script starts.
  engine::ObjectRef sr6GB;
  /// The general's world position before the first frame, where it ends the fight (world units).
  engine::Vec3 jjStartPos{0, 0, 0};
  /// Dives begun so far; picks each dive's voice line.
  int n = 0;

  void onTriggerEnter(engine::Collider2D& other) override;

 protected:
  void start() override;

 private:
  // Called only by the timeline, some of them after the zone's object is gone.
  void GodEyeSlowAttack(int index);
  void GodEyeFastAttack(int index);
  void JiangJunHide();
  void JiangJunAppear();
  void JiangJunMoveToPlayer();
  void JiangJunMoveDown();
  void JiangJunMoveUp();
  void JiangJunMoveToStartPos();
  void CenterAttackReady();
  void CenterAttack();

  void copyEye(const std::vector<engine::Template>& eyes, int index);
  void fadeGeneral(float alpha);
};
