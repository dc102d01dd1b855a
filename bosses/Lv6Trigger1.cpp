#include "bosses/Lv6Trigger1.h"

#include <cstddef>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>

#include "audio/SoundManager.h"
#include "bosses/GodEyeAutoRo.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/GameController.h"
#include "traps/TrapSupport.h"

namespace {

// Eyes per wave: spawn points and templates 0 to 5.
constexpr int kEyes = 6;
// Seconds an eye copy lives.
constexpr double kEyeLifetime = 10.0;
// Seconds of every fade of the general and the central eye.
constexpr double kFadeSeconds = 0.5;
// Seconds of a dive and of a rise.
constexpr double kDiveSeconds = 0.2;

// The voice line of each dive, by its number; any later dive says nothing.
constexpr std::string_view kDiveLines[] = {"Zeltra-Verdict", "Zeltra-Cornered", "Zeltra-Cornered",
                                           "Zeltra-Unveil"};

}  // namespace

void Lv6Trigger1::start() {
  // A missing point or template leaves that eye unmade, a missing picture unfaded.
  traps::checkList(*this, posList1, "posList1", kEyes);
  traps::checkList(*this, godEyesSlow, "godEyesSlow", kEyes);
  traps::checkList(*this, godEyesFast, "godEyesFast", kEyes);
  traps::checkRef(*this, sr1, "sr1");
  traps::checkRef(*this, sr2, "sr2");
  traps::checkRef(*this, sr3, "sr3");
  traps::checkRef(*this, sr4, "sr4");
  traps::checkRef(*this, sr5, "sr5");
  traps::checkRef(*this, sr6, "sr6");
  if (traps::checkRef(*this, sr6GB, "sr6GB") && !sr6GB->getComponent<GodEyeAutoRo>())
    engine().log().warn(typeName() + " on '" + object().name() + "': sr6GB '" + sr6GB->name() +
                        "' has no GodEyeAutoRo; the central eye never bombs");
  if (traps::checkRef(*this, jiangJunTrans, "jiangJunTrans"))
    jjStartPos = jiangJunTrans->transform().position();
}

void Lv6Trigger1::onTriggerEnter(engine::Collider2D& other) {
  if (object().destroyPending() || !traps::isKid(other)) return;
  // The general and the central eye, after the two eye waves. The first two dives drop 0.3 s after the
  // placing, the last two 0.2 s after; every appearance comes 0.1 s after the placing, every rise at the next
  // second.
  struct Entry {
    double at;  // seconds after the Kid's entry
    void (Lv6Trigger1::*step)();
  };
  static constexpr Entry kGeneral[] = {
      {15.0, &Lv6Trigger1::JiangJunHide},         {16.0, &Lv6Trigger1::JiangJunMoveToPlayer},
      {16.1, &Lv6Trigger1::JiangJunAppear},       {16.3, &Lv6Trigger1::JiangJunMoveDown},
      {17.0, &Lv6Trigger1::JiangJunMoveUp},       {18.0, &Lv6Trigger1::JiangJunHide},
      {19.0, &Lv6Trigger1::JiangJunMoveToPlayer}, {19.1, &Lv6Trigger1::JiangJunAppear},
      {19.3, &Lv6Trigger1::JiangJunMoveDown},     {20.0, &Lv6Trigger1::JiangJunMoveUp},
      {21.0, &Lv6Trigger1::JiangJunHide},         {22.0, &Lv6Trigger1::JiangJunMoveToPlayer},
      {22.1, &Lv6Trigger1::JiangJunAppear},       {22.2, &Lv6Trigger1::JiangJunMoveDown},
      {23.0, &Lv6Trigger1::JiangJunMoveUp},       {24.0, &Lv6Trigger1::JiangJunHide},
      {25.0, &Lv6Trigger1::JiangJunMoveToPlayer}, {25.1, &Lv6Trigger1::JiangJunAppear},
      {25.2, &Lv6Trigger1::JiangJunMoveDown},     {26.0, &Lv6Trigger1::JiangJunMoveUp},
      {27.0, &Lv6Trigger1::JiangJunHide},         {28.0, &Lv6Trigger1::JiangJunMoveToStartPos},
      {28.1, &Lv6Trigger1::JiangJunAppear},       {29.0, &Lv6Trigger1::CenterAttackReady},
      {30.0, &Lv6Trigger1::CenterAttack},         {42.0, &Lv6Trigger1::CenterAttack},
  };
  // The timeline keeps this component alive until its last entry, so the entries may use its
  // fields after the zone's object is gone.
  engine::Timeline fight = engine::tweens().timeline(*this);
  for (int i = 0; i < kEyes; ++i) fight.insertCallback(0.0, [this, i] { GodEyeSlowAttack(i); });
  for (int i = 0; i < kEyes; ++i) fight.insertCallback(7.0, [this, i] { GodEyeFastAttack(i); });
  for (const Entry& e : kGeneral) fight.insertCallback(e.at, [this, step = e.step] { (this->*step)(); });
  object().scene().destroy(object());
}

void Lv6Trigger1::GodEyeSlowAttack(int index) { copyEye(godEyesSlow, index); }

void Lv6Trigger1::GodEyeFastAttack(int index) { copyEye(godEyesFast, index); }

// A missing point or template was warned about at start; that eye is simply not made.
void Lv6Trigger1::copyEye(const std::vector<engine::Template>& eyes, int index) {
  const auto i = static_cast<std::size_t>(index);
  if (i >= eyes.size() || i >= posList1.size()) return;
  engine::Object* at = posList1[i].get();
  if (!eyes[i] || !at) return;
  // Not object().scene(): the zone is gone by now.
  engine::Scene& scene = engine().scene();
  engine::Object& eye = scene.instantiate(eyes[i], at->transform().position(), engine::Quat::identity());
  scene.destroyAfter(eye, kEyeLifetime);
}

void Lv6Trigger1::fadeGeneral(float alpha) {
  for (const auto* sr : {&sr1, &sr2, &sr3, &sr4, &sr5})
    if (*sr) engine::tweens().play(engine::fadeTo(*sr, alpha, kFadeSeconds));
}

void Lv6Trigger1::JiangJunHide() {
  SoundManager::PlaySound("物品消失");
  fadeGeneral(0.0f);
}

void Lv6Trigger1::JiangJunAppear() { fadeGeneral(1.0f); }

void Lv6Trigger1::JiangJunMoveToPlayer() {
  engine::Object* kid = GameController::playerTransform.get();
  engine::Object* general = jiangJunTrans.get();
  if (!kid || !general) return;
  const engine::Vec3 p = general->transform().position();
  general->transform().setPosition({kid->transform().position().x, p.y, p.z});
}

void Lv6Trigger1::JiangJunMoveDown() {
  const int dive = n;
  if (n < std::numeric_limits<int>::max()) ++n;
  if (dive >= 0 && dive < static_cast<int>(std::size(kDiveLines)))
    SoundManager::PlaySound(kDiveLines[static_cast<std::size_t>(dive)]);
  SoundManager::PlaySound("AppleMove");
  if (engine::Object* general = jiangJunTrans.get())
    engine::tweens().play(
        engine::moveYTo(*general, general->transform().position().y - offsetY, kDiveSeconds));
}

void Lv6Trigger1::JiangJunMoveUp() {
  if (engine::Object* general = jiangJunTrans.get())
    engine::tweens().play(
        engine::moveYTo(*general, general->transform().position().y + offsetY, kDiveSeconds));
}

void Lv6Trigger1::JiangJunMoveToStartPos() {
  if (engine::Object* general = jiangJunTrans.get()) general->transform().setPosition(jjStartPos);
}

void Lv6Trigger1::CenterAttackReady() {
  if (sr6) engine::tweens().play(engine::fadeTo(sr6, 1.0f, kFadeSeconds));
}

// The eye takes the request in its next frame and clears it.
void Lv6Trigger1::CenterAttack() {
  engine::Object* eye = sr6GB.get();
  if (!eye) return;
  if (auto* roaming = eye->getComponent<GodEyeAutoRo>()) roaming->canBomb = true;
}
