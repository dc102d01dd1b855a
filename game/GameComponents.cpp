/*
 * Makes the game's component classes and their static state known to the engine by name.
 * registerGameComponents adds each class under a string and chains its members to it: field() ties
 * a string to a data member, method() ties one to a member function. registerGameState covers the
 * values that belong to a class and not to an object, mostly by calling the class's own
 * registerState. The strings are what files and event bindings refer to, so a C++ member can be
 * renamed freely while its string has to stay.
 */
#include "game/GameComponents.h"

#include "audio/PersistentMusic.h"
#include "audio/SoundManager.h"
#include "bosses/BossBullets.h"
#include "bosses/DanMuBullet.h"
#include "bosses/DestroyGodEye.h"
#include "bosses/DestroySlime.h"
#include "bosses/EnemySlime.h"
#include "bosses/GenDanMuBullet.h"
#include "bosses/GodEye.h"
#include "bosses/GodEyeAutoRo.h"
#include "bosses/Lv4Trigger1.h"
#include "bosses/Lv5Trigger.h"
#include "bosses/Lv5Trigger0.h"
#include "bosses/Lv5Trigger1.h"
#include "bosses/Lv6Trigger.h"
#include "bosses/Lv6Trigger1.h"
#include "bosses/NiuRouMian.h"
#include "bosses/TibboCenter.h"
#include "bosses/TibboCenterTrigger.h"
#include "bosses/TibboFullScreen.h"
#include "bosses/XueHua.h"
#include "engine/core/ComponentRegistry.h"
#include "game/CameraFollow.h"
#include "game/CameraShake.h"
#include "game/GameController.h"
#include "game/GameSuccess.h"
#include "game/NextLevel.h"
#include "game/PauseMenu.h"
#include "game/RunStats.h"
#include "game/SavePoint.h"
#include "game/SavePrompt.h"
#include "game/StageCard.h"
#include "game/StageRecords.h"
#include "game/ToRandomLevel.h"
#include "game/UICanvas.h"
#include "menus/BindingsText.h"
#include "menus/ControlsPanel.h"
#include "menus/ControlsRow.h"
#include "menus/MenuCanvas.h"
#include "menus/RecordsPanel.h"
#include "menus/ReplaysPanel.h"
#include "menus/ReplaysRow.h"
#include "menus/ResolutionSelection.h"
#include "menus/VolumeSlider.h"
#include "player/Bullet.h"
#include "player/HealthBar.h"
#include "player/PlayerAttack.h"
#include "player/PlayerController.h"
#include "player/PlayerHealth.h"
#include "player/PlayerHurtBox.h"
#include "player/ShootAttack.h"
#include "traps/AirGround1Trigger.h"
#include "traps/AirGround2Trigger.h"
#include "traps/AirGround3.h"
#include "traps/AutoAtkSpike.h"
#include "traps/EnemyApple.h"
#include "traps/EnemySpike.h"
#include "traps/EnemyTibbo.h"
#include "traps/HideGround.h"
#include "traps/Level2Trigger2.h"
#include "traps/Level2Trigger3.h"
#include "traps/Level2Trigger4.h"
#include "traps/Level2Trigger5.h"
#include "traps/LuvoCenter.h"
#include "traps/Lv2GoToNextTrigger.h"
#include "traps/Lv3Trigger0.h"
#include "traps/Lv3Trigger1.h"
#include "traps/Lv3Trigger2.h"
#include "traps/Lv3Trigger3.h"
#include "traps/Lv3Trigger4.h"
#include "traps/Lv3Trigger5.h"
#include "traps/Lv7Trigger1.h"
#include "traps/NextLevelSwitch.h"
#include "traps/SpikeCanShoot.h"
#include "traps/SpikeLayer.h"
#include "traps/SpikeNormal.h"
#include "traps/StretchTibbo.h"
#include "traps/TriggerByKid.h"
#include "traps/TriggerByKidS.h"

// Every chained call belongs to the add that opens its statement, so a new field goes before that
// statement's semicolon. Taking a member's address needs the full class definition, hence the
// header of each registered class above. A new component needs both its include and its add here;
// compiling the class alone does not give it a name in the registry.
void registerGameComponents(engine::ComponentRegistry& registry) {
  // One line per class, grouped by folder, as the classes arrive:
  //   registry.add<PlayerController>("PlayerController").field("runSpeed", &PlayerController::runSpeed);

  // game/
  registry.add<UICanvas>("UICanvas");
  // The fields are what a scene fills in, the methods what its events may call. An event bound to
  // "Resume" reaches PauseMenu::Resume through this string, so dropping or renaming it breaks the
  // binding without any compile error.
  registry.add<PauseMenu>("PauseMenu")
      .field("panel", &PauseMenu::panel)
      .field("deathsText", &PauseMenu::deathsText)
      .field("timeText", &PauseMenu::timeText)
      .field("controlsPanel", &PauseMenu::controlsPanel)
      .field("controlsText", &PauseMenu::controlsText)
      .field("hintText", &PauseMenu::hintText)
      .field("hideWhilePaused", &PauseMenu::hideWhilePaused)
      .method("Pause", &PauseMenu::Pause)
      .method("Resume", &PauseMenu::Resume)
      .method("OpenControls", &PauseMenu::OpenControls)
      .method("CloseControls", &PauseMenu::CloseControls)
      .method("QuitGame", &PauseMenu::QuitGame);
  // The string and the member pointer are two separate arguments: the compiler checks that the
  // member exists, but not that the text matches it.
  registry.add<SavePrompt>("SavePrompt").field("savedTime", &SavePrompt::savedTime);
  // anim and camPos are bound for each SavePoint object, so two save points can hold different
  // camera points.
  registry.add<SavePoint>("SavePoint").field("anim", &SavePoint::anim).field("camPos", &SavePoint::camPos);
  // Rectangle values set through minPosition and maxPosition last only until start(), which
  // shrinks both to GameController::camPos. target and smoothing are read again in each
  // lateUpdate, so changes to them take effect while the game runs. smoothing is clamped when
  // used: 2 acts like 1, and 0.1 covers a tenth of the remaining way per frame.
  registry.add<CameraFollow>("CameraFollow")
      .field("target", &CameraFollow::target)
      .field("smoothing", &CameraFollow::smoothing)
      .field("minPosition", &CameraFollow::minPosition)
      .field("maxPosition", &CameraFollow::maxPosition);
  // camAnim may stay unset, since Shake checks it first. The method string "Shake" is a different
  // name from the animator trigger of the same text: renaming one does not rename the other.
  registry.add<CameraShake>("CameraShake")
      .field("camAnim", &CameraShake::camAnim)
      .method("Shake", &CameraShake::Shake);
  // Registered by name alone, with no fields to set; its class-wide values are handled by
  // RunStats::registerState in registerGameState.
  registry.add<RunStats>("RunStats");
  registry.add<StageCard>("StageCard").field("showTime", &StageCard::showTime);
  registry.add<NextLevel>("NextLevel")
      .field("nextLevelPlayerPos", &NextLevel::nextLevelPlayerPos)
      .field("nextLevelCamPos", &NextLevel::nextLevelCamPos);
  // nextLevelPlayerPos and nextLevelCamPos repeat the names used by NextLevel, but no base class
  // is given, so these are this class's own bindings. Renaming a string in one class leaves the
  // other as it was.
  registry.add<ToRandomLevel>("ToRandomLevel")
      .field("nextLevelPlayerPos", &ToRandomLevel::nextLevelPlayerPos)
      .field("nextLevelCamPos", &ToRandomLevel::nextLevelCamPos)
      .field("rb2d", &ToRandomLevel::rb2d)
      .field("speed", &ToRandomLevel::speed)
      .field("roSpeed", &ToRandomLevel::roSpeed);
  registry.add<GameSuccess>("GameSuccess").field("congrats", &GameSuccess::congrats);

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
      .field("imgGameOver", &PlayerHealth::imgGameOver)
      .field("hurtBox", &PlayerHealth::hurtBox);
  // A class without fields still needs its add: the name is what lets a file ask for the
  // component.
  registry.add<PlayerHurtBox>("PlayerHurtBox");
  // HealthBar is registered in two places: its per-object references here and its class-wide state
  // through HealthBar::registerState.
  registry.add<HealthBar>("HealthBar")
      .field("healthText", &HealthBar::healthText)
      .field("healthFrame", &HealthBar::healthFrame);
  registry.add<PlayerAttack>("PlayerAttack")
      .field("damage", &PlayerAttack::damage)
      .field("startTime", &PlayerAttack::startTime)
      .field("time", &PlayerAttack::time);
  registry.add<ShootAttack>("ShootAttack").field("bullet", &ShootAttack::bullet);
  registry.add<Bullet>("Bullet")
      .field("damage", &Bullet::damage)
      .field("speed", &Bullet::speed)
      .field("arrawDistance", &Bullet::arrawDistance);

  // traps/
  registry.add<EnemyApple>("EnemyApple")
      .field("destroyOrNot", &EnemyApple::destroyOrNot)
      .field("moveSpeed", &EnemyApple::moveSpeed)
      .field("moveToPos", &EnemyApple::moveToPos)
      .field("triggerOB", &EnemyApple::triggerOB)
      .field("canMove", &EnemyApple::canMove);
  // The second template argument names the base class, which lets EnemySpike use the five fields
  // bound for EnemyApple without listing them again: "moveSpeed" on an EnemySpike means
  // EnemyApple::moveSpeed. The base is registered first, and a field added to it serves the
  // derived classes too.
  registry.add<EnemySpike, EnemyApple>("EnemySpike");
  // Has the base's five fields and adds flag, six in all. Only what the derived class itself
  // declares is listed here.
  registry.add<EnemyTibbo, EnemyApple>("EnemyTibbo").field("flag", &EnemyTibbo::flag);
  // Four of these five names also occur in EnemyApple, with movedObject in place of triggerOB. The
  // classes are registered independently all the same, so a field added to EnemyApple does not
  // appear here.
  registry.add<TriggerByKid>("TriggerByKid")
      .field("destroyOrNot", &TriggerByKid::destroyOrNot)
      .field("moveSpeed", &TriggerByKid::moveSpeed)
      .field("movedObject", &TriggerByKid::movedObject)
      .field("moveToPos", &TriggerByKid::moveToPos)
      .field("canMove", &TriggerByKid::canMove);
  // Takes its five fields from TriggerByKid, in the same way as EnemySpike does from EnemyApple.
  registry.add<TriggerByKidS, TriggerByKid>("TriggerByKidS");
  registry.add<Lv7Trigger1>("Lv7Trigger1")
      .field("dobrinName", &Lv7Trigger1::dobrinName)
      .field("pos", &Lv7Trigger1::pos);
  registry.add<HideGround>("HideGround");
  // The reference is called "airGround1" here but "ground" in AirGround2Trigger below, so an entry
  // copied from one trigger to the other needs its field name changed.
  registry.add<AirGround1Trigger>("AirGround1Trigger").field("airGround1", &AirGround1Trigger::airGround1);
  registry.add<AirGround2Trigger>("AirGround2Trigger").field("ground", &AirGround2Trigger::ground);
  // Here "ground" and "airGround" are two different references on the same object, so the names
  // cannot be swapped as if they meant one thing.
  registry.add<AirGround3>("AirGround3")
      .field("ground", &AirGround3::ground)
      .field("airGround", &AirGround3::airGround)
      .field("switchLv", &AirGround3::switchLv);
  // SpikeLayer, SpikeNormal and SpikeCanShoot are registered without a common base. A field bound
  // to one of them is not available on the other two.
  registry.add<SpikeLayer>("SpikeLayer");
  registry.add<SpikeNormal>("SpikeNormal");
  registry.add<SpikeCanShoot>("SpikeCanShoot");
  // The names rb2d, speed and roSpeed also occur in ToRandomLevel and GodEye. Each class binds its
  // own members, so tuning one leaves the others alone.
  registry.add<AutoAtkSpike>("AutoAtkSpike")
      .field("rb2d", &AutoAtkSpike::rb2d)
      .field("speed", &AutoAtkSpike::speed)
      .field("roSpeed", &AutoAtkSpike::roSpeed);
  registry.add<NextLevelSwitch>("NextLevelSwitch")
      .field("anim", &NextLevelSwitch::anim)
      .field("openSpike1", &NextLevelSwitch::openSpike1)
      .field("openSpike2", &NextLevelSwitch::openSpike2)
      .field("flag", &NextLevelSwitch::flag);
  // flag is bound separately in EnemyTibbo, NextLevelSwitch and here; setting it on one component
  // does not set it on another, even on the same object.
  registry.add<StretchTibbo>("StretchTibbo")
      .field("anim", &StretchTibbo::anim)
      .field("edgeTrigger", &StretchTibbo::edgeTrigger)
      .field("flag", &StretchTibbo::flag);
  // stage 2's guide figure
  registry.add<Level2Trigger2>("Level2Trigger2").field("ground", &Level2Trigger2::ground);
  // luvo is a separate member of Level2Trigger3, Level2Trigger4 and Level2Trigger5. Each has to be
  // filled in by itself, even when all three mean the same object.
  registry.add<Level2Trigger3>("Level2Trigger3").field("luvo", &Level2Trigger3::luvo);
  registry.add<Level2Trigger4>("Level2Trigger4")
      .field("luvo", &Level2Trigger4::luvo)
      .field("pos1", &Level2Trigger4::pos1);
  // The numbering goes on from Level2Trigger4, which holds pos1. This class starts at pos2, and
  // "pos1" is not a field of it.
  registry.add<Level2Trigger5>("Level2Trigger5")
      .field("luvo", &Level2Trigger5::luvo)
      .field("pos2", &Level2Trigger5::pos2)
      .field("pos3", &Level2Trigger5::pos3)
      .field("pos4", &Level2Trigger5::pos4)
      .field("pos5", &Level2Trigger5::pos5);
  registry.add<Lv2GoToNextTrigger>("Lv2GoToNextTrigger")
      .field("lv2GoToNext", &Lv2GoToNextTrigger::lv2GoToNext)
      .field("wall", &Lv2GoToNextTrigger::wall)
      .field("centerGround", &Lv2GoToNextTrigger::centerGround);
  // Has nothing to set per object; LuvoCenter::registerState below handles what the class keeps as
  // a whole.
  registry.add<LuvoCenter>("LuvoCenter");
  // stage 3's moving figures
  registry.add<Lv3Trigger0>("Lv3Trigger0").field("audioSrc", &Lv3Trigger0::audioSrc);
  // Binds pos1 under its own name, unlike the two blocking zones that follow, where the string and
  // the member differ.
  registry.add<Lv3Trigger1>("Lv3Trigger1")
      .field("mossa", &Lv3Trigger1::mossa)
      .field("pos1", &Lv3Trigger1::pos1)
      .field("moveTime", &Lv3Trigger1::moveTime);
  // the blocking zones share Lv3BlockTrigger, the two-leg zones Lv3TwoLegTrigger; each zone
  // keeps its own file name for the point or the moved object
  registry.add<Lv3Trigger2>("Lv3Trigger2")
      .field("mossa", &Lv3Trigger2::mossa)
      .field("trigger", &Lv3Trigger2::trigger)
      .field("pos2", &Lv3Trigger2::pos)
      .field("moveTime", &Lv3Trigger2::moveTime);
  // The shared member pos is called "pos1" here and "pos2" in Lv3Trigger2. Making the string match
  // the member would cut off the files that use the old name. As the member comes from the shared
  // base, its address has the base's member type, which field() has to accept for the derived
  // class.
  registry.add<Lv3Trigger3>("Lv3Trigger3")
      .field("mossa", &Lv3Trigger3::mossa)
      .field("trigger", &Lv3Trigger3::trigger)
      .field("pos1", &Lv3Trigger3::pos)
      .field("moveTime", &Lv3Trigger3::moveTime);
  // "mossaGroup" is this zone's name for the shared member moved; pos1 and pos2 keep the names of
  // their members.
  registry.add<Lv3Trigger4>("Lv3Trigger4")
      .field("mossaGroup", &Lv3Trigger4::moved)
      .field("pos1", &Lv3Trigger4::pos1)
      .field("pos2", &Lv3Trigger4::pos2)
      .field("moveTime", &Lv3Trigger4::moveTime);
  // The same member moved goes by "ground" here. Code that handles both two-leg zones uses moved,
  // while files use the name that belongs to the zone.
  registry.add<Lv3Trigger5>("Lv3Trigger5")
      .field("ground", &Lv3Trigger5::moved)
      .field("pos1", &Lv3Trigger5::pos1)
      .field("pos2", &Lv3Trigger5::pos2)
      .field("moveTime", &Lv3Trigger5::moveTime);

  // bosses/
  registry.add<TibboCenter>("TibboCenter")
      .field("bomb", &TibboCenter::bomb)
      .field("bombQuantity", &TibboCenter::bombQuantity)
      .field("bombUpSpeed", &TibboCenter::bombUpSpeed)
      .field("intervalTime", &TibboCenter::intervalTime)
      .field("airGround1", &TibboCenter::airGround1)
      .field("airGround2", &TibboCenter::airGround2)
      .field("airGround3", &TibboCenter::airGround3)
      .field("tibboFullScreen", &TibboCenter::tibboFullScreen);
  // TibboCenterTrigger and TibboFullScreen are separate components with no fields of their own,
  // not parts of TibboCenter: each needs its own entry to be placed on an object.
  registry.add<TibboCenterTrigger>("TibboCenterTrigger");
  registry.add<TibboFullScreen>("TibboFullScreen");
  // slime, slimeQuantity, slimeUpSpeed and intervalTime come back in BossBullets. They are
  // different members, so a change of balance in one boss has to be repeated in the other if both
  // should follow it.
  registry.add<NiuRouMian>("NiuRouMian")
      .field("slime", &NiuRouMian::slime)
      .field("slimeQuantity", &NiuRouMian::slimeQuantity)
      .field("slimeUpSpeed", &NiuRouMian::slimeUpSpeed)
      .field("intervalTime", &NiuRouMian::intervalTime)
      .field("goNextLevel", &NiuRouMian::goNextLevel);
  // moveSpots is bound like the plain values beside it; the member's own type decides what a file
  // may put there, since no type is written in this chain.
  registry.add<EnemySlime>("EnemySlime")
      .field("speed", &EnemySlime::speed)
      .field("waitTime", &EnemySlime::waitTime)
      .field("moveSpots", &EnemySlime::moveSpots)
      .field("i", &EnemySlime::i)
      .field("movingRight", &EnemySlime::movingRight);
  registry.add<DestroySlime>("DestroySlime").field("destroyTime", &DestroySlime::destroyTime);
  // the slime rain and the text barrage
  registry.add<BossBullets>("BossBullets")
      .field("leftTopPos", &BossBullets::leftTopPos)
      .field("rightDownPos", &BossBullets::rightDownPos)
      .field("slime", &BossBullets::slime)
      .field("slimeQuantity", &BossBullets::slimeQuantity)
      .field("slimeUpSpeed", &BossBullets::slimeUpSpeed)
      .field("intervalTime", &BossBullets::intervalTime)
      .field("coldTime", &BossBullets::coldTime)
      .field("vp", &BossBullets::vp)
      .field("gameSuccess", &BossBullets::gameSuccess);
  // Only per-object values are bound here. The class-wide part goes through
  // GenDanMuBullet::registerState, so a new static counter belongs there and not in this chain.
  registry.add<GenDanMuBullet>("GenDanMuBullet")
      .field("goNext", &GenDanMuBullet::goNext)
      .field("danMuBullet", &GenDanMuBullet::danMuBullet)
      .field("stopCount", &GenDanMuBullet::stopCount)
      .field("tfs", &GenDanMuBullet::tfs)
      .field("coldTime", &GenDanMuBullet::coldTime);
  // "DestroyDistance" starts with a capital like its member, while the other strings here start
  // small. No base class ties this to Bullet, although both bind a speed.
  registry.add<DanMuBullet>("DanMuBullet")
      .field("speed", &DanMuBullet::speed)
      .field("DestroyDistance", &DanMuBullet::DestroyDistance)
      .field("tm", &DanMuBullet::tm)
      .field("danMuList", &DanMuBullet::danMuList);
  // bombQuantity, bombUpSpeed and intervalTime are named as in TibboCenter, but the objects to
  // throw are "bombs" here and "bomb" there. Settings copied between the two need that one name
  // changed.
  registry.add<GodEyeAutoRo>("GodEyeAutoRo")
      .field("canBomb", &GodEyeAutoRo::canBomb)
      .field("canSound", &GodEyeAutoRo::canSound)
      .field("roSpeed", &GodEyeAutoRo::roSpeed)
      .field("bombs", &GodEyeAutoRo::bombs)
      .field("bombQuantity", &GodEyeAutoRo::bombQuantity)
      .field("bombUpSpeed", &GodEyeAutoRo::bombUpSpeed)
      .field("intervalTime", &GodEyeAutoRo::intervalTime)
      .field("nextLevelEnter", &GodEyeAutoRo::nextLevelEnter)
      .field("pos1", &GodEyeAutoRo::pos1)
      .field("pos2", &GodEyeAutoRo::pos2)
      .field("moveSpot", &GodEyeAutoRo::moveSpot)
      .field("speed", &GodEyeAutoRo::speed)
      .field("startWaitTime", &GodEyeAutoRo::startWaitTime);
  // Shares speed and roSpeed with GodEyeAutoRo by name only: neither class is registered as the
  // base of the other.
  registry.add<GodEye>("GodEye")
      .field("rb2d", &GodEye::rb2d)
      .field("speed", &GodEye::speed)
      .field("roSpeed", &GodEye::roSpeed)
      .field("delayTimeToMove", &GodEye::delayTimeToMove);
  // destroyTime is also bound in DestroySlime. The two are independent, so each object's delay is
  // set on its own component.
  registry.add<DestroyGodEye>("DestroyGodEye")
      .field("destroyTime", &DestroyGodEye::destroyTime)
      .field("roSpeed", &DestroyGodEye::roSpeed);
  // the spike rain
  registry.add<Lv4Trigger1>("Lv4Trigger1")
      .field("spike1", &Lv4Trigger1::spike1)
      .field("spike2", &Lv4Trigger1::spike2)
      .field("spike3", &Lv4Trigger1::spike3)
      .field("spike4", &Lv4Trigger1::spike4)
      .field("spike5", &Lv4Trigger1::spike5)
      .field("spike6", &Lv4Trigger1::spike6)
      .field("spike7", &Lv4Trigger1::spike7)
      .field("spike8", &Lv4Trigger1::spike8)
      .field("spike9", &Lv4Trigger1::spike9)
      .field("spike10", &Lv4Trigger1::spike10)
      .field("spike11", &Lv4Trigger1::spike11)
      .field("spike12", &Lv4Trigger1::spike12)
      .field("pos1", &Lv4Trigger1::pos1)
      .field("pos2", &Lv4Trigger1::pos2)
      .field("pos3", &Lv4Trigger1::pos3)
      .field("pos4", &Lv4Trigger1::pos4)
      .field("pos5", &Lv4Trigger1::pos5)
      .field("pos6", &Lv4Trigger1::pos6)
      .field("pos7", &Lv4Trigger1::pos7)
      .field("pos31", &Lv4Trigger1::pos31)
      .field("pos41", &Lv4Trigger1::pos41)
      .field("pos51", &Lv4Trigger1::pos51)
      .field("pos61", &Lv4Trigger1::pos61)
      .field("pos71", &Lv4Trigger1::pos71)
      .field("moveTime1", &Lv4Trigger1::moveTime1)
      .field("moveTime2", &Lv4Trigger1::moveTime2)
      .field("moveTime3", &Lv4Trigger1::moveTime3)
      .field("spikePrefeb", &Lv4Trigger1::spikePrefeb)
      .field("nextLevelPrefeb", &Lv4Trigger1::nextLevelPrefeb)
      .field("nextLevelEnter", &Lv4Trigger1::nextLevelEnter)
      .field("attackPos", &Lv4Trigger1::attackPos)
      .field("playerTrans", &Lv4Trigger1::playerTrans);
  // the snowflake dance
  registry.add<Lv5Trigger>("Lv5Trigger");
  // Same field name as in Lv3Trigger0, but a member of this class; each trigger holds its own
  // reference.
  registry.add<Lv5Trigger0>("Lv5Trigger0").field("audioSrc", &Lv5Trigger0::audioSrc);
  // The strings follow the members letter by letter, and their capitals are mixed: "PosList1" and
  // "BgSR" beside "xuehuaList" and "randomPosList". A file has to use exactly this spelling.
  registry.add<Lv5Trigger1>("Lv5Trigger1")
      .field("PosList1", &Lv5Trigger1::PosList1)
      .field("PosList2", &Lv5Trigger1::PosList2)
      .field("xuehuaList", &Lv5Trigger1::xuehuaList)
      .field("moveTime1", &Lv5Trigger1::moveTime1)
      .field("moveTime2", &Lv5Trigger1::moveTime2)
      .field("PosListBase1", &Lv5Trigger1::PosListBase1)
      .field("PosListBase2", &Lv5Trigger1::PosListBase2)
      .field("randomPosList", &Lv5Trigger1::randomPosList)
      .field("nextLevelEnter", &Lv5Trigger1::nextLevelEnter)
      .field("BgSR", &Lv5Trigger1::BgSR);
  // The two limits and roSpeed itself are all bound as plain members. Nothing in this chain
  // compares them, so keeping roSpeedMin at or below roSpeedMax is up to whoever sets the values.
  registry.add<XueHua>("XueHua")
      .field("roSpeedMin", &XueHua::roSpeedMin)
      .field("roSpeedMax", &XueHua::roSpeedMax)
      .field("roSpeed", &XueHua::roSpeed);
  // the final battle
  registry.add<Lv6Trigger>("Lv6Trigger")
      .field("videoPlayer", &Lv6Trigger::videoPlayer)
      .field("videoCopyRight", &Lv6Trigger::videoCopyRight)
      .field("audioCopyRight", &Lv6Trigger::audioCopyRight);
  // The numbered members are single fields, not a list. Another one needs a new member in the
  // class and a new line here.
  registry.add<Lv6Trigger1>("Lv6Trigger1")
      .field("posList1", &Lv6Trigger1::posList1)
      .field("godEyesSlow", &Lv6Trigger1::godEyesSlow)
      .field("godEyesFast", &Lv6Trigger1::godEyesFast)
      .field("sr1", &Lv6Trigger1::sr1)
      .field("sr2", &Lv6Trigger1::sr2)
      .field("sr3", &Lv6Trigger1::sr3)
      .field("sr4", &Lv6Trigger1::sr4)
      .field("sr5", &Lv6Trigger1::sr5)
      .field("jiangJunTrans", &Lv6Trigger1::jiangJunTrans)
      .field("offsetY", &Lv6Trigger1::offsetY)
      .field("sr6", &Lv6Trigger1::sr6)
      .field("sr6GB", &Lv6Trigger1::sr6GB)
      .field("jjStartPos", &Lv6Trigger1::jjStartPos)
      .field("n", &Lv6Trigger1::n);

  // audio/
  registry.add<SoundManager>("SoundManager");
  // These are the settings of one music object. What the class keeps across objects is registered
  // apart, by PersistentMusic::registerState.
  registry.add<PersistentMusic>("PersistentMusic")
      .field("clip", &PersistentMusic::clip)
      .field("volume", &PersistentMusic::volume)
      .field("startStages", &PersistentMusic::startStages)
      .field("giveWayTo", &PersistentMusic::giveWayTo)
      .field("fadeTime", &PersistentMusic::fadeTime);

  // menus/
  registry.add<RecordsPanel>("RecordsPanel")
      .field("panel", &RecordsPanel::panel)
      .field("rows", &RecordsPanel::rows)
      .method("Open", &RecordsPanel::Open)
      .method("Close", &RecordsPanel::Close);
  // "Open" and "Close" are bound in RecordsPanel as well. A method string belongs to the class of
  // its add, so the same word leads to a different function depending on the component an event
  // points at.
  registry.add<ReplaysPanel>("ReplaysPanel")
      .field("panel", &ReplaysPanel::panel)
      .field("rows", &ReplaysPanel::rows)
      .field("status", &ReplaysPanel::status)
      .method("Open", &ReplaysPanel::Open)
      .method("Close", &ReplaysPanel::Close)
      .method("Older", &ReplaysPanel::Older)
      .method("Newer", &ReplaysPanel::Newer);
  // panel is the row's own reference, apart from the field of the same name in ReplaysPanel. Pick
  // has a namesake in ControlsRow, again as a separate function.
  registry.add<ReplaysRow>("ReplaysRow")
      .field("row", &ReplaysRow::row)
      .field("panel", &ReplaysRow::panel)
      .method("Pick", &ReplaysRow::Pick);
  // OpenControls, CloseControls and QuitGame exist in PauseMenu too, each bound to that class's
  // own function, so a change in behaviour here does not reach the pause menu. There is no
  // "OpenAbout": the name bound beside CloseAbout is "AboutMe".
  registry.add<MenuCanvas>("MenuCanvas")
      .field("howToPlayPanel", &MenuCanvas::howToPlayPanel)
      .field("aboutPanel", &MenuCanvas::aboutPanel)
      .field("controlsPanel", &MenuCanvas::controlsPanel)
      .field("aboutText", &MenuCanvas::aboutText)
      .field("aboutStatus", &MenuCanvas::aboutStatus)
      .method("StartGame", &MenuCanvas::StartGame)
      .method("OpenHowToPlay", &MenuCanvas::OpenHowToPlay)
      .method("CloseHowToPlay", &MenuCanvas::CloseHowToPlay)
      .method("OpenControls", &MenuCanvas::OpenControls)
      .method("CloseControls", &MenuCanvas::CloseControls)
      .method("QuitGame", &MenuCanvas::QuitGame)
      .method("AboutMe", &MenuCanvas::AboutMe)
      .method("CloseAbout", &MenuCanvas::CloseAbout);
  // Unlike RecordsPanel and ReplaysPanel, this class binds no "Open". An event that wants the
  // controls has OpenControls on MenuCanvas or PauseMenu to call.
  registry.add<ControlsPanel>("ControlsPanel")
      .field("rowButtons", &ControlsPanel::rowButtons)
      .field("statusText", &ControlsPanel::statusText)
      .method("CancelPick", &ControlsPanel::CancelPick)
      .method("TakePadLayout", &ControlsPanel::TakePadLayout)
      .method("Reset", &ControlsPanel::Reset)
      .method("Close", &ControlsPanel::Close);
  registry.add<BindingsText>("BindingsText").field("line", &BindingsText::line);
  registry.add<ControlsRow>("ControlsRow")
      .field("row", &ControlsRow::row)
      .field("panel", &ControlsRow::panel)
      .method("Pick", &ControlsRow::Pick);
  // Binds fields only, so there is no method here that an event could call by name.
  registry.add<ResolutionSelection>("ResolutionSelection")
      .field("ddList", &ResolutionSelection::ddList)
      .field("ddIsFullScreen", &ResolutionSelection::ddIsFullScreen);
  // ChangeVolume has to be bound as a method for an event to reach it; the volumeSlider field
  // alone gives the component its reference but no way in.
  registry.add<VolumeSlider>("VolumeSlider")
      .field("volumeSlider", &VolumeSlider::volumeSlider)
      .method("ChangeVolume", &VolumeSlider::ChangeVolume);
}

// Static members have no object to be set on, so they cannot go into the field chains above and
// are registered here. A class with both kinds appears in both functions. A new static that
// belongs to the program's state needs an entry here or in its class's registerState.
void registerGameState() {
  GameController::registerState();
  // Class flags and counters follow the record, as "Class.field".
  BossBullets::registerState();
  GenDanMuBullet::registerState();
  // LuvoCenter, TibboCenter and NiuRouMian also have an add above; these calls handle only their
  // class-wide values.
  LuvoCenter::registerState();
  TibboCenter::registerState();
  NiuRouMian::registerState();
  HealthBar::registerState();
  SoundManager::registerState();
  PersistentMusic::registerState();
  RunStats::registerState();
  // StageRecords has no add above, and neither has GameController: they take part through their
  // static state alone and cannot be placed on an object by name.
  StageRecords::registerState();
  // Added directly instead of through a registerState. The key keeps the "Class.field" form, and
  // the address passed is that of a static, which stays valid for the whole run.
  engine::ProgramState::instance().addBool("UICanvas.replayPending", &UICanvas::replayPending);
}
