#pragma once
// Stage 5's snowflake dance. The first time the Kid walks into the zone the stage background
// fades in and one timeline of 133 callbacks is laid out; then the zone is gone. Three voice
// lines (0, 7 and 17 s); ten volleys of twelve snowflakes, one every 2 s from 7 s, each flying
// in a straight line from PosList1[n] to PosList2[n] and gone 10 s after it was made, the last
// five volleys 0.8 times as long in flight; between volleys the two row bases slide to places
// drawn at random; at 27 s the way on opens. The timeline pays no heed to the Kid, and keeps
// this component's state alive after its object is gone; only a replay cuts it short.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/render/SpriteRenderer.h"

class Lv5Trigger1 : public engine::Component {
 public:
  /// Spawn points, read at each volley; entries 0 to 11 are used.
  std::vector<engine::ObjectRef> PosList1;
  /// Target points: the snowflake from PosList1[n] flies to PosList2[n]; entries 0 to 11 used.
  std::vector<engine::ObjectRef> PosList2;
  /// Snowflake templates; each snowflake is a copy of one drawn at random.
  std::vector<engine::Template> xuehuaList;
  /// Seconds a snowflake of the first five volleys flies; the last five take 0.8 of it.
  float moveTime1 = 0.0f;
  /// Seconds each slide of a row base takes.
  float moveTime2 = 0.0f;
  /// The first row's base, slid to random places.
  engine::ObjectRef PosListBase1;
  /// The second row's base, slid to random places.
  engine::ObjectRef PosListBase2;
  /// The places the bases slide to (their world positions at each slide).
  std::vector<engine::ObjectRef> randomPosList;
  /// The way to the next stage; switched on at 27 s.
  engine::ObjectRef nextLevelEnter;
  /// The stage background, faded to opaque over the first 2 s.
  engine::ComponentRef<engine::SpriteRenderer> BgSR;

  void onTriggerEnter(engine::Collider2D& other) override;

 protected:
  void start() override;

 private:
  void XueHuaAttack(int n);
  void XueHuaAttack2(int n);
  void MoveToRandomPos();
  void PlaySound1();
  void PlaySound2();
  void PlaySound3();

  // One snowflake from PosList1[n] to PosList2[n], `seconds` in flight.
  void throwFlake(int n, double seconds);
  // One slide of `base` to a place drawn from randomPosList.
  void slideToRandomPlace(const engine::ObjectRef& base);
};
