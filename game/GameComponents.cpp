#include "game/GameComponents.h"

#include "audio/SoundManager.h"
#include "bosses/BossBullets.h"
#include "bosses/GenDanMuBullet.h"
#include "engine/core/ComponentRegistry.h"
#include "game/CameraFollow.h"
#include "game/CameraShake.h"
#include "game/GameController.h"
#include "menus/MenuCanvas.h"
#include "menus/ResolutionSelection.h"
#include "menus/VolumeSlider.h"
#include "game/RunStats.h"
#include "game/SavePoint.h"
#include "game/UICanvas.h"
#include "player/HealthBar.h"
#include "player/PlayerController.h"
#include "player/PlayerHealth.h"
#include "traps/LuvoCenter.h"

void registerGameComponents(engine::ComponentRegistry& registry) {
  // One line per class, grouped by folder, as the classes arrive:
  //   registry.add<PlayerController>("PlayerController").field("runSpeed", &PlayerController::runSpeed);

  // game/
  registry.add<UICanvas>("UICanvas");
  registry.add<SavePoint>("SavePoint").field("anim", &SavePoint::anim).field("camPos", &SavePoint::camPos);
  registry.add<CameraFollow>("CameraFollow")
      .field("target", &CameraFollow::target)
      .field("smoothing", &CameraFollow::smoothing)
      .field("minPosition", &CameraFollow::minPosition)
      .field("maxPosition", &CameraFollow::maxPosition);
  registry.add<CameraShake>("CameraShake").field("camAnim", &CameraShake::camAnim).method("Shake", &CameraShake::Shake);
  registry.add<RunStats>("RunStats");

  // player/
  registry.add<PlayerController>("PlayerController")
      .field("runSpeed", &PlayerController::runSpeed)
      .field("jumpSpeed", &PlayerController::jumpSpeed)
      .field("doulbJumpSpeed", &PlayerController::doulbJumpSpeed)
      .field("climbSpeed", &PlayerController::climbSpeed)
      .field("restoreTime", &PlayerController::restoreTime)
      .field("groundLayer", &PlayerController::groundLayer)
      .field("isGround", &PlayerController::isGround)
      .field("isWall", &PlayerController::isWall)
      .field("groundLength", &PlayerController::groundLength)
      .field("wallLength", &PlayerController::wallLength)
      .field("jumpTime", &PlayerController::jumpTime)
      .field("colliderOffset", &PlayerController::colliderOffset);
  registry.add<PlayerHealth>("PlayerHealth")
      .field("health", &PlayerHealth::health)
      .field("imgGameOver", &PlayerHealth::imgGameOver);
  registry.add<HealthBar>("HealthBar").field("healthText", &HealthBar::healthText);

  // audio/
  registry.add<SoundManager>("SoundManager");

  // menus/
  registry.add<MenuCanvas>("MenuCanvas")
      .field("howToPlayPanel", &MenuCanvas::howToPlayPanel)
      .method("StartGame", &MenuCanvas::StartGame)
      .method("OpenHowToPlay", &MenuCanvas::OpenHowToPlay)
      .method("CloseHowToPlay", &MenuCanvas::CloseHowToPlay)
      .method("QuitGame", &MenuCanvas::QuitGame)
      .method("AboutMe", &MenuCanvas::AboutMe);
  registry.add<ResolutionSelection>("ResolutionSelection")
      .field("ddList", &ResolutionSelection::ddList)
      .field("ddIsFullScreen", &ResolutionSelection::ddIsFullScreen);
  registry.add<VolumeSlider>("VolumeSlider")
      .field("volumeSlider", &VolumeSlider::volumeSlider)
      .method("ChangeVolume", &VolumeSlider::ChangeVolume);
}

void registerGameState() {
  GameController::registerState();
  // Class flags and counters follow the record, as "Class.field".
  BossBullets::registerState();
  GenDanMuBullet::registerState();
  LuvoCenter::registerState();
  HealthBar::registerState();
  SoundManager::registerState();
  RunStats::registerState();
}
