#include "bosses/Lv5Trigger1.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

#include "audio/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "traps/TrapSupport.h"

namespace {

constexpr int kFlakesPerVolley = 12;  // entries 0 to 11 of both rows
constexpr int kVolleys = 10;          // the first five of the first kind, then five of the second
constexpr int kFirstKindVolleys = 5;
constexpr double kFirstVolleyAt = 7.0;
constexpr double kVolleyGap = 2.0;         // a row shift falls halfway between two volleys
constexpr double kSecondKindFlight = 0.8;  // share of moveTime1 a second-kind snowflake flies
constexpr double kFlakeLife = 10.0;
constexpr double kWayOnAt = 27.0;
constexpr double kFadeSeconds = 2.0;

}  // namespace

void Lv5Trigger1::start() {
  // What depends on a missing piece is skipped; the rest of the dance keeps its timing.
  traps::checkList(*this, PosList1, "PosList1", kFlakesPerVolley);
  traps::checkList(*this, PosList2, "PosList2", kFlakesPerVolley);
  traps::checkList(*this, randomPosList, "randomPosList", std::max<std::size_t>(randomPosList.size(), 1));
  traps::checkList(*this, xuehuaList, "xuehuaList", std::max<std::size_t>(xuehuaList.size(), 1));
  traps::checkRef(*this, PosListBase1, "PosListBase1");
  traps::checkRef(*this, PosListBase2, "PosListBase2");
  traps::checkRef(*this, nextLevelEnter, "nextLevelEnter");
  traps::checkRef(*this, BgSR, "BgSR");
  const std::pair<const char*, float> times[] = {{"moveTime1", moveTime1}, {"moveTime2", moveTime2}};
  for (const auto& [name, seconds] : times)
    if (!(std::isfinite(seconds) && seconds >= 0.0f))
      engine().log().warn("Lv5Trigger1 on '" + object().name() + "': " + name + " " +
                          std::to_string(seconds) + " is not a time in seconds (moves happen at once)");
}

void Lv5Trigger1::onTriggerEnter(engine::Collider2D& other) {
  if (object().destroyPending() || !traps::isKid(other)) return;
  // The timeline holds this component, so the callbacks below may use its fields after the
  // zone's object has gone.
  engine::Timeline dance = engine::tweens().timeline(*this);
  engine::tweens().play(engine::fadeTo(BgSR, 1.0f, kFadeSeconds));

  dance.insertCallback(0.0, [this] { PlaySound1(); });
  for (int v = 0; v < kVolleys; ++v) {
    const double at = kFirstVolleyAt + kVolleyGap * v;
    const bool firstKind = v < kFirstKindVolleys;
    if (v == 0) dance.insertCallback(at, [this] { PlaySound2(); });
    if (v == kFirstKindVolleys) dance.insertCallback(at, [this] { PlaySound3(); });
    for (int n = 0; n < kFlakesPerVolley; ++n) {
      if (firstKind)
        dance.insertCallback(at, [this, n] { XueHuaAttack(n); });
      else
        dance.insertCallback(at, [this, n] { XueHuaAttack2(n); });
    }
    // No shift after the last volley.
    if (v + 1 < kVolleys) dance.insertCallback(at + kVolleyGap / 2, [this] { MoveToRandomPos(); });
  }
  dance.insertCallback(kWayOnAt, [this] {
    if (engine::Object* way = nextLevelEnter.get()) way->setActive(true);
  });
  object().scene().destroy(object());
}

void Lv5Trigger1::XueHuaAttack(int n) { throwFlake(n, moveTime1); }

void Lv5Trigger1::XueHuaAttack2(int n) { throwFlake(n, moveTime1 * kSecondKindFlight); }

void Lv5Trigger1::throwFlake(int n, double seconds) {
  if (xuehuaList.empty()) return;  // named at start
  engine::Engine& e = engine();
  const engine::Template& pick =
      xuehuaList[static_cast<std::size_t>(e.random().range(0, static_cast<int>(xuehuaList.size())))];
  const auto i = static_cast<std::size_t>(n);
  engine::Object* from = i < PosList1.size() ? PosList1[i].get() : nullptr;
  engine::Object* to = i < PosList2.size() ? PosList2[i].get() : nullptr;
  if (!pick || !from || !to) return;
  // Through the engine, not object(): the zone's object is long gone by now.
  engine::Scene& scene = e.scene();
  engine::Object& flake = scene.instantiate(pick, from->transform().position(), engine::Quat::identity());
  engine::tweens().play(engine::moveTo(flake, to->transform().position(), seconds, engine::Ease::Linear));
  scene.destroyAfter(flake, kFlakeLife);
}

void Lv5Trigger1::MoveToRandomPos() {
  slideToRandomPlace(PosListBase1);
  slideToRandomPlace(PosListBase2);
}

void Lv5Trigger1::slideToRandomPlace(const engine::ObjectRef& base) {
  if (randomPosList.empty()) return;  // named at start
  const int drawn = engine().random().range(0, static_cast<int>(randomPosList.size()));
  engine::Object* place = randomPosList[static_cast<std::size_t>(drawn)].get();
  if (!base || !place) return;
  engine::tweens().play(engine::moveTo(base, place->transform().position(), moveTime2));
}

void Lv5Trigger1::PlaySound1() { SoundManager::PlaySound("Averin-Bow"); }

void Lv5Trigger1::PlaySound2() { SoundManager::PlaySound("Averin-Flurry"); }

void Lv5Trigger1::PlaySound3() { SoundManager::PlaySound("Averin-Dance"); }
