#pragma once
// The zone that opens the final battle. When the Kid walks in it plays "Block" and switches on
// the battle's video with its two notices; one second later it lets the slime rain start (the
// rain lasts while that video plays) and removes itself. The rain is started through its
// program-wide flag, not through a reference. Once the view is on the zone's stage (at once in
// a scene without stages) it has the video read and opened ahead, so the Kid's step into the
// zone does not wait for the file and the decoder.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

class Lv6Trigger : public engine::Component {
 public:
  /// The battle's video player, switched off in the scene; its video starts when it comes on.
  engine::ObjectRef videoPlayer;
  /// The first notice shown with the video, switched off in the scene.
  engine::ObjectRef videoCopyRight;
  /// The second notice shown with the video, switched off in the scene.
  engine::ObjectRef audioCopyRight;

  void onTriggerEnter(engine::Collider2D& other) override;

 protected:
  void start() override;
  void update() override;

 private:
  engine::Routine CanShoot();
  void preloadVideo();

  engine::ObjectRef rig_;    // the camera rig, whose stage tells when the video is near
  bool videoAsked_ = false;  // the video was given to its preload
};
