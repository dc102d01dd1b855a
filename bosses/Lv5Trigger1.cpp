#include "bosses/Lv5Trigger1.h"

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

void append(std::string& list, const std::string& item, const char* gap = ", ") {
  list += (list.empty() ? "" : gap) + item;
}

// Names the unset entries among the first `used` of `refs` ("PosList1[3], PosList1[7]"), and
// says so when it holds fewer than `needed`.
void checkList(std::string& problems, const char* name, const std::vector<engine::ObjectRef>& refs,
               std::size_t used, std::size_t needed) {
  std::string unset;
  for (std::size_t i = 0; i < refs.size() && i < used; ++i)
    if (!refs[i]) append(unset, std::string(name) + "[" + std::to_string(i) + "]");
  if (!unset.empty()) append(problems, "not set: " + unset, "; ");
  if (refs.size() < needed)
    append(problems,
           std::string(name) + " holds " + std::to_string(refs.size()) + " entries, needs " +
               std::to_string(needed),
           "; ");
}

}  // namespace

void Lv5Trigger1::start() {
  // One line names everything the scene left out; what depends on it is skipped, the rest of
  // the dance keeps its timing.
  std::string problems;
  checkList(problems, "PosList1", PosList1, kFlakesPerVolley, kFlakesPerVolley);
  checkList(problems, "PosList2", PosList2, kFlakesPerVolley, kFlakesPerVolley);
  checkList(problems, "randomPosList", randomPosList, randomPosList.size(), 1);
  std::string unset;
  for (std::size_t i = 0; i < xuehuaList.size(); ++i)
    if (!xuehuaList[i]) append(unset, "xuehuaList[" + std::to_string(i) + "]");
  if (xuehuaList.empty()) append(problems, "xuehuaList holds no templates", "; ");
  const std::pair<const char*, bool> single[] = {{"PosListBase1", static_cast<bool>(PosListBase1)},
                                                 {"PosListBase2", static_cast<bool>(PosListBase2)},
                                                 {"nextLevelEnter", static_cast<bool>(nextLevelEnter)},
                                                 {"BgSR", static_cast<bool>(BgSR)}};
  for (const auto& [name, set] : single)
    if (!set) append(unset, name);
  if (!unset.empty()) append(problems, "not set: " + unset, "; ");
  const std::pair<const char*, float> times[] = {{"moveTime1", moveTime1}, {"moveTime2", moveTime2}};
  for (const auto& [name, seconds] : times)
    if (!(std::isfinite(seconds) && seconds >= 0.0f))
      append(problems,
             std::string(name) + " " + std::to_string(seconds) +
                 " is not a time in seconds (moves happen at once)",
             "; ");
  if (!problems.empty()) engine().log().warn("Lv5Trigger1 on '" + object().name() + "': " + problems);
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
