#include "bosses/Lv6Trigger.h"

#include "audio/SoundManager.h"
#include "bosses/BossBullets.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/video/VideoPlayer.h"
#include "game/StageIndex.h"
#include "traps/TrapSupport.h"

void Lv6Trigger::start() {
  traps::checkRef(*this, videoPlayer, "videoPlayer");
  traps::checkRef(*this, videoCopyRight, "videoCopyRight");
  traps::checkRef(*this, audioCopyRight, "audioCopyRight");
  if (engine::Object* rig = object().scene().findWithTag("CameraFollow")) rig_ = rig->ref();
  update();
}

void Lv6Trigger::update() {
  if (videoAsked_) return;
  // Opening a video holds its decoder's memory, and the first one loads FFmpeg: only the stage
  // that plays it asks for it. Without stages or a rig (small scenes) the zone is all there is.
  const int stage = StageIndex::holding(transform().position().xy());
  const engine::Object* rig = rig_.get();
  if (stage != 0 && rig && StageIndex::of(rig->transform().position().xy()) != stage) return;
  videoAsked_ = true;
  if (engine::Object* o = videoPlayer.get())
    if (auto* player = o->getComponent<engine::VideoPlayer>()) player->preload();
}

// The zone stays for its second: a Kid that steps out and back in meanwhile plays "Block" again
// and starts a second countdown, which the first one's removal of the zone cuts short.
void Lv6Trigger::onTriggerEnter(engine::Collider2D& other) {
  if (object().destroyPending() || !traps::isKid(other)) return;
  SoundManager::PlaySound("Block");
  for (const engine::ObjectRef* shown : {&videoPlayer, &videoCopyRight, &audioCopyRight})
    if (engine::Object* o = shown->get()) o->setActive(true);
  startRoutine(CanShoot());
}

engine::Routine Lv6Trigger::CanShoot() {
  // The rain stops at its first look that finds the video not playing, so the video has had
  // this second to get going.
  co_await engine::waitSeconds(1.0);
  // Two countdowns that wake in the same frame (two entries within one frame's physics steps):
  // the first has already let the rain go and removed the zone.
  if (object().destroyPending()) co_return;
  engine().log().write("222");
  BossBullets::canShoot = true;
  object().scene().destroy(object());
}
