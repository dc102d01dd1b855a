#include "bosses/Lv4Trigger1.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "traps/TrapSupport.h"

namespace {

using Ref = engine::ObjectRef Lv4Trigger1::*;
using Seconds = float Lv4Trigger1::*;

// One slide: when it begins (seconds after the entry), which spike, to which point, how long.
struct Slide {
  double at;
  Ref spike;
  Ref point;
  Seconds seconds;
};

using L = Lv4Trigger1;
constexpr Slide kSlides[] = {
    // spike1 and spike2 swap places and swap back.
    {1.0, &L::spike1, &L::pos2, &L::moveTime1},
    {1.0, &L::spike2, &L::pos1, &L::moveTime1},
    {3.0, &L::spike1, &L::pos1, &L::moveTime1},
    {3.0, &L::spike2, &L::pos2, &L::moveTime1},
    // The first wave takes its row, then leaves it from the first point to the last.
    {5.0, &L::spike3, &L::pos3, &L::moveTime2},
    {5.0, &L::spike4, &L::pos4, &L::moveTime2},
    {5.0, &L::spike5, &L::pos5, &L::moveTime2},
    {5.0, &L::spike6, &L::pos6, &L::moveTime2},
    {5.0, &L::spike7, &L::pos7, &L::moveTime2},
    {6.0, &L::spike3, &L::pos31, &L::moveTime3},
    {7.5, &L::spike4, &L::pos41, &L::moveTime3},
    {9.0, &L::spike5, &L::pos51, &L::moveTime3},
    {10.5, &L::spike6, &L::pos61, &L::moveTime3},
    {12.0, &L::spike7, &L::pos71, &L::moveTime3},
    // The second wave takes the same row and leaves it the other way round.
    {13.0, &L::spike8, &L::pos3, &L::moveTime2},
    {13.0, &L::spike9, &L::pos4, &L::moveTime2},
    {13.0, &L::spike10, &L::pos5, &L::moveTime2},
    {13.0, &L::spike11, &L::pos6, &L::moveTime2},
    {13.0, &L::spike12, &L::pos7, &L::moveTime2},
    {14.0, &L::spike12, &L::pos71, &L::moveTime3},
    {15.5, &L::spike11, &L::pos61, &L::moveTime3},
    {17.0, &L::spike10, &L::pos51, &L::moveTime3},
    {18.5, &L::spike9, &L::pos41, &L::moveTime3},
    {20.0, &L::spike8, &L::pos31, &L::moveTime3},
};

constexpr double kSpikeAttacks[] = {22.0, 23.0, 24.0, 25.0, 26.0};
constexpr double kExitAttacks[] = {28.0, 29.0, 30.0, 31.0, 32.0};
constexpr double kWayOnAt = 34.0;

struct Named {
  const char* name;
  Ref field;
};
constexpr Named kRefs[] = {
    {"spike1", &L::spike1},
    {"spike2", &L::spike2},
    {"spike3", &L::spike3},
    {"spike4", &L::spike4},
    {"spike5", &L::spike5},
    {"spike6", &L::spike6},
    {"spike7", &L::spike7},
    {"spike8", &L::spike8},
    {"spike9", &L::spike9},
    {"spike10", &L::spike10},
    {"spike11", &L::spike11},
    {"spike12", &L::spike12},
    {"pos1", &L::pos1},
    {"pos2", &L::pos2},
    {"pos3", &L::pos3},
    {"pos4", &L::pos4},
    {"pos5", &L::pos5},
    {"pos6", &L::pos6},
    {"pos7", &L::pos7},
    {"pos31", &L::pos31},
    {"pos41", &L::pos41},
    {"pos51", &L::pos51},
    {"pos61", &L::pos61},
    {"pos71", &L::pos71},
    {"nextLevelEnter", &L::nextLevelEnter},
    {"attackPos", &L::attackPos},
};

}  // namespace

void Lv4Trigger1::start() {
  engine::Object* kid = object().scene().findWithTag("Player");
  playerTrans = kid ? kid->ref() : engine::ObjectRef();

  // A slide without its spike or point is left out of the timeline, an attack without its
  // template or spawn point makes nothing.
  for (const Named& r : kRefs) traps::checkRef(*this, this->*r.field, r.name);
  traps::checkRef(*this, spikePrefeb, "spikePrefeb");
  traps::checkRef(*this, nextLevelPrefeb, "nextLevelPrefeb");
  const std::string me = "Lv4Trigger1 on '" + object().name() + "': ";
  if (!kid) engine().log().warn(me + "no object tagged \"Player\"; the attacks will make nothing");
  const std::pair<const char*, float> times[] = {
      {"moveTime1", moveTime1}, {"moveTime2", moveTime2}, {"moveTime3", moveTime3}};
  for (const auto& [name, seconds] : times)
    if (!(std::isfinite(seconds) && seconds >= 0.0f))
      engine().log().warn(me + name + " " + std::to_string(seconds) +
                          " is not a time in seconds; those slides happen at once");
}

void Lv4Trigger1::onTriggerEnter(engine::Collider2D& other) {
  if (object().destroyPending() || !traps::isKid(other)) return;
  // The timeline holds this component, so the callbacks below may use its fields after the
  // zone's object has gone.
  engine::Timeline rain = engine::tweens().timeline(*this);
  for (const Slide& s : kSlides) {
    const engine::ObjectRef& spike = this->*s.spike;
    engine::Object* to = (this->*s.point).get();
    if (spike && to) rain.insert(s.at, engine::moveTo(spike, to->transform().position(), this->*s.seconds));
  }
  for (double at : kSpikeAttacks) rain.insertCallback(at, [this] { SpikeAttack(); });
  for (double at : kExitAttacks) rain.insertCallback(at, [this] { NextLevelAttack(); });
  rain.insertCallback(kWayOnAt, [this] {
    if (engine::Object* way = nextLevelEnter.get()) way->setActive(true);
  });
  object().scene().destroy(object());
}

void Lv4Trigger1::SpikeAttack() { attackWith(spikePrefeb); }

void Lv4Trigger1::NextLevelAttack() { attackWith(nextLevelPrefeb); }

void Lv4Trigger1::attackWith(const engine::Template& what) {
  if (!playerTrans) return;  // the Kid has died: no more copies
  engine::Object* at = attackPos.get();
  if (!what || !at) return;  // named at start
  // Through the engine, not object(): the zone's object is long gone by now.
  engine().scene().instantiate(what, at->transform().position(), engine::Quat::identity());
}
