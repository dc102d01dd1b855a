// Tweens: easing, the kinds of move, fades, overlapping moves, lost targets and completion.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// A stand-in for a sprite: an alpha on a component.
class FakeSprite : public Component, public Fadable {
 public:
  float alpha() const override { return alpha_; }
  // Stores the value as given, without clamping, so any limit to 0..1 seen in the fade tests comes
  // from the fade itself.
  void setAlpha(float a) override { alpha_ = a; }

 private:
  float alpha_ = 1.0f;
};

// Runs a function in one chosen frame's update (a trigger springing, say).
class OnFrame : public Component {
 public:
  // The frame is matched by equality, so the function runs once, and not at all if that frame has
  // already gone by.
  OnFrame(std::uint64_t frame, std::function<void()> fn) : frame_(frame), fn_(std::move(fn)) {}
  void update() override {
    if (engine().time().frame == frame_) fn_();
  }

 private:
  std::uint64_t frame_;
  std::function<void()> fn_;
};

class TweenTest : public ::testing::Test {
 protected:
  // Quiet logging still collects warnings, which the fade test without a sprite counts afterwards.
  TweenTest() : tweens_(Tweens::install(engine_)) { engine_.log().setQuiet(true); }
  Object& make(const std::string& name, Vec3 pos = {}, Object* parent = nullptr) {
    Object& o = engine_.scene().createObject(name, parent);
    // The position is local to the parent; without a parent it is also the world position.
    o.transform().setLocalPosition(pos);
    return o;
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) engine_.step(0.02);
  }

  // Must stay declared before tweens_: members are built in declaration order, and install needs a
  // finished engine.
  Engine engine_;
  Tweens& tweens_;
};

struct EaseCase {
  Ease ease;
  int frames;  // frames of 0.02 s after the tween began, of a 1 s move from x 0 to 10
  float x;
};

// A 1 s move takes 50 frames, so frames / 50 is the fraction t. OutQuad gives 1 - (1 - t)^2: 5
// frames are t = 0.1, hence 0.19 of the way, x 1.9. The row with 80 frames checks that the object
// stays on the target after the end.
class EaseTest : public TweenTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EaseTest, ValueAtFractionOfDuration) {
  const EaseCase c = GetParam();
  Object& o = make("o");
  engine_.scene().finishBuild();
  tweens_.play(moveXTo(o, 10.0f, 1.0, c.ease));
  steps(1 + c.frames);  // the first update only reads the start
  EXPECT_NEAR(o.transform().position().x, c.x, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Fractions, EaseTest,
    ::testing::Values(EaseCase{Ease::OutQuad, 0, 0.0f}, EaseCase{Ease::OutQuad, 5, 1.9f},
                      EaseCase{Ease::OutQuad, 25, 7.5f}, EaseCase{Ease::OutQuad, 40, 9.6f},
                      EaseCase{Ease::OutQuad, 50, 10.0f}, EaseCase{Ease::OutQuad, 80, 10.0f},
                      EaseCase{Ease::Linear, 5, 1.0f}, EaseCase{Ease::Linear, 25, 5.0f},
                      EaseCase{Ease::Linear, 40, 8.0f}, EaseCase{Ease::Linear, 50, 10.0f}));

TEST_F(TweenTest, LandsExactlyOnTargetDurationAfterItBegan) {
  // Played by a component in frame 3, before the facility's update of that frame.
  Object& plate = make("plate", {0.1f, 0.7f, 0.0f});
  // Declared outside the callback so that the handle can still be asked once the frame that played
  // the tween is over.
  Tween tween;
  make("zone").addComponent<OnFrame>(3, [&] {
    tween = tweens_.play(moveTo(plate, {0.3f, -0.9f, 0.2f}, 0.2));
  });
  engine_.scene().finishBuild();
  int landedFrame = -1;
  // Steps one frame at a time and stops at the first exact match, so the checks below see the
  // state right after landing. The engine's frames count from 0, so f is the frame just run;
  // without a landing, landedFrame stays -1.
  for (int f = 0; f < 30 && landedFrame < 0; ++f) {
    engine_.step(0.02);
    if (plate.transform().position() == Vec3{0.3f, -0.9f, 0.2f}) landedFrame = f;
  }
  EXPECT_EQ(landedFrame, 13);  // 0.2 s of game time after frame 3
  EXPECT_FALSE(tween.isPlaying());
  EXPECT_EQ(tweens_.tweenCount(), 0u);
}

struct KindCase {
  const char* name;
  // A factory rather than a finished spec, because the table is built before any test has a child
  // to move.
  std::function<TweenSpec(Object&)> make;  // a 1 s linear tween of the child
  Vec3 half;                               // the child's world position half-way
  Vec3 end;                                // and at the end
};

class KindTest : public TweenTest, public ::testing::WithParamInterface<KindCase> {};

// The child starts at world (101, 52, 3), under a parent at (100, 50, 0).
TEST_P(KindTest, ChangesOnlyItsOwnValues) {
  const KindCase& c = GetParam();
  Object& parent = make("parent", {100, 50, 0});
  Object& child = make("child", {1, 2, 3}, &parent);
  engine_.scene().finishBuild();
  tweens_.play(c.make(child));
  // One update to read the start plus 25 frames, which is 0.5 s. For "Local" the child goes from
  // (1, 2, 3) towards (5, -2, 3), so it is at local (3, 0, 3), which under the parent is world
  // (103, 50, 3).
  steps(26);
  const Vec3 half = child.transform().position();
  EXPECT_NEAR(half.x, c.half.x, 1e-3);
  EXPECT_NEAR(half.y, c.half.y, 1e-3);
  EXPECT_NEAR(half.z, c.half.z, 1e-3);
  steps(25);
  // Exact, unlike the half-way check: the last update has to put the child on the target itself,
  // not on a rounded interpolation.
  EXPECT_EQ(child.transform().position(), c.end);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KindTest,
    ::testing::Values(
        KindCase{"World",
                 [](Object& o) {
                   return moveTo(o, {111, 62, 5}, 1.0, Ease::Linear);
                 },
                 {106, 57, 4},
                 {111, 62, 5}},
        KindCase{
            "XOnly", [](Object& o) { return moveXTo(o, 91, 1.0, Ease::Linear); }, {96, 52, 3}, {91, 52, 3}},
        KindCase{
            "YOnly", [](Object& o) { return moveYTo(o, 42, 1.0, Ease::Linear); }, {101, 47, 3}, {101, 42, 3}},
        KindCase{"Local",
                 [](Object& o) {
                   return moveLocalTo(o, {5, -2, 3}, 1.0, Ease::Linear);
                 },
                 {103, 50, 3},
                 {105, 48, 3}}),
    [](const auto& test) { return std::string(test.param.name); });

// Both tweens write to the same object in each update. If the x move wrote back a whole position
// from its own start, y could not reach -4 while x is still under way.
TEST_F(TweenTest, XOnlyLeavesAxisThatAnotherTweenMovesAlone) {
  Object& o = make("o");
  engine_.scene().finishBuild();
  tweens_.play(moveXTo(o, 10, 1.0, Ease::Linear));
  tweens_.play(moveYTo(o, -4, 0.5, Ease::Linear));
  steps(26);
  EXPECT_NEAR(o.transform().position().x, 5.0f, 1e-4);
  EXPECT_EQ(o.transform().position().y, -4.0f);
}

TEST_F(TweenTest, TargetFixedWhenMadeStartReadWhenItBegins) {
  Object& o = make("o");
  Object& marker = make("marker", {5, 0, 0});
  engine_.scene().finishBuild();
  tweens_.play(moveTo(o, marker.transform().position(), 1.0, Ease::Linear));
  marker.transform().setPosition({50, 50, 0});  // later moves of the marker bend nothing
  o.transform().setPosition({2, 0, 0});         // the start is where it is at its first update
  // Half-way from 2 to 5 is 3.5. A start read at play time would give 2.5, and a target that
  // followed the marker would give 26.
  steps(26);
  EXPECT_NEAR(o.transform().position().x, 3.5f, 1e-4);
  steps(25);
  EXPECT_EQ(o.transform().position(), (Vec3{5, 0, 0}));
}

TEST_F(TweenTest, NewerMoveAppliesAfterOlderWhileBothRun) {
  Object& o = make("o");
  engine_.scene().finishBuild();
  tweens_.play(moveXTo(o, 10, 1.0, Ease::Linear));  // older
  // Ends with frame 9, the older move at 1.8. In frame 10 it writes 2.0 first, and the newer reads
  // that as its start.
  steps(10);
  tweens_.play(moveXTo(o, -10, 0.5, Ease::Linear));  // newer: begins where the older has put it
  steps(1);
  EXPECT_NEAR(o.transform().position().x, 2.0f, 1e-4);
  steps(1);
  // The newer covers 12 units in 25 frames, 0.04 of the way in each. The older has written 2.2 in
  // this same update, but the newer writes last, so 1.52 is what remains.
  EXPECT_NEAR(o.transform().position().x, 2.0f - 12.0f * 0.04f, 1e-4);
  // Frame 35, the newer's last: the older's 7.0 is still overwritten by -10.
  steps(24);
  EXPECT_EQ(o.transform().position().x, -10.0f);
  steps(1);  // the newer has ended; the older still runs and takes over
  EXPECT_NEAR(o.transform().position().x, 7.2f, 1e-4);
  steps(14);
  EXPECT_EQ(o.transform().position().x, 10.0f);
  EXPECT_EQ(tweens_.tweenCount(), 0u);
}

TEST_F(TweenTest, FadesAlphaThroughEveryWayOfNamingTheSprite) {
  Object& a = make("a");
  Object& b = make("b");
  Object& c = make("c");
  auto& sa = a.addComponent<FakeSprite>();
  b.addComponent<FakeSprite>();
  c.addComponent<FakeSprite>();
  engine_.scene().finishBuild();
  tweens_.play(fadeTo(sa, 0.0f, 1.0));                               // the component
  tweens_.play(fadeTo(b, 0.0f, 1.0));                                // its object
  tweens_.play(fadeTo(c.getComponentRef<FakeSprite>(), 0.0f, 1.0));  // a component handle
  // No easing is given, and 0.25 half-way fits OutQuad: 0.75 of the way from 1 to 0.
  steps(26);
  for (Object* o : {&a, &b, &c})
    EXPECT_NEAR(o->getComponent<FakeSprite>()->alpha(), 0.25f, 1e-5) << o->name();
  steps(25);
  for (Object* o : {&a, &b, &c}) EXPECT_EQ(o->getComponent<FakeSprite>()->alpha(), 0.0f) << o->name();
}

TEST_F(TweenTest, FadeInFromZeroAndTargetsOutsideRangeClamp) {
  Object& o = make("o");
  auto& s = o.addComponent<FakeSprite>();
  s.setAlpha(0.0f);
  engine_.scene().finishBuild();
  tweens_.play(fadeTo(s, 3.0f, 0.4, Ease::Linear));
  steps(11);
  // The target 3 is cut to 1 before interpolating: half-way from 0 is then 0.5. Clamping only the
  // written value would show 1 here, as half-way to 3 is 1.5.
  EXPECT_NEAR(s.alpha(), 0.5f, 1e-5);
  steps(10);
  EXPECT_EQ(s.alpha(), 1.0f);
}

TEST_F(TweenTest, FadeOfObjectWithoutSpriteWarnsOnceAndEnds) {
  Object& o = make("bare");
  engine_.scene().finishBuild();
  Tween t = tweens_.play(fadeTo(o, 0.0f, 1.0));
  steps(3);
  EXPECT_FALSE(t.isPlaying());
  // Three updates but one warning, so the tween ends when it finds no sprite instead of trying
  // again. ASSERT guards the index below.
  ASSERT_EQ(engine_.log().warnings().size(), 1u);
  EXPECT_NE(engine_.log().warnings()[0].find("'bare'"), std::string::npos);
}

TEST_F(TweenTest, TweenOfDestroyedTargetDoesNothingAndEnds) {
  Object& mover = make("mover");
  Object& faded = make("faded");
  faded.addComponent<FakeSprite>();
  Object& early = make("early");
  engine_.scene().finishBuild();
  int completions = 0;
  Tween move = tweens_.play(moveTo(mover, {10, 0, 0}, 1.0)).onComplete([&] { ++completions; });
  Tween fade = tweens_.play(fadeTo(faded, 0.0f, 1.0)).onComplete([&] { ++completions; });
  steps(10);
  engine_.scene().destroy(mover);
  engine_.scene().destroy(faded);
  Tween never = tweens_.play(moveTo(early, {1, 1, 1}, 0.5)).onComplete([&] { ++completions; });
  engine_.scene().destroy(early);  // gone at the end of this frame, before that tween's second update
  // The first step still has all three targets and begins the last tween; the second finds them
  // gone and ends every tween.
  steps(2);
  EXPECT_FALSE(move.isPlaying());
  EXPECT_FALSE(fade.isPlaying());
  EXPECT_FALSE(never.isPlaying());
  EXPECT_EQ(tweens_.tweenCount(), 0u);
  // Runs past the time at which each move would have landed, so a late completion would be
  // counted.
  steps(60);
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, OnCompleteRunsOnceAndWhatItPlaysBeginsNextUpdate) {
  Object& o = make("o");
  engine_.scene().finishBuild();
  int completions = 0;
  Tween second;
  tweens_.play(moveXTo(o, 10, 0.2, Ease::Linear)).onComplete([&] {
    ++completions;
    second = tweens_.play(moveXTo(o, 20, 0.2, Ease::Linear));
  });
  // The move lands in the eleventh update and its callback plays the second one there. That one is
  // not begun in the same update.
  steps(11);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(o.transform().position().x, 10.0f);
  steps(1);  // the second move begins: it reads its start and moves nothing yet
  EXPECT_EQ(o.transform().position().x, 10.0f);
  steps(10);
  EXPECT_EQ(o.transform().position().x, 20.0f);
  EXPECT_FALSE(second.isPlaying());
  steps(20);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ZeroOrNegativeDurationLandsInFirstUpdate) {
  Object& o = make("o");
  engine_.scene().finishBuild();
  tweens_.play(moveTo(o, {1, 2, 3}, 0.0));
  tweens_.play(moveYTo(o, 7, -1.0));
  // Both land in this one update in the order played: the first sets (1, 2, 3), then the second
  // replaces only y with 7. A negative duration acts like zero.
  steps(1);
  EXPECT_EQ(o.transform().position(), (Vec3{1, 7, 3}));
}

TEST_F(TweenTest, FacilityIsReachedThroughTheRunningEngine) {
  EXPECT_EQ(&tweens(), &tweens_);
  EXPECT_EQ(&Tweens::install(engine_), &tweens_);  // a second install finds the first
}

// A plain TEST, since the fixture's constructor would already have installed the facility.
TEST(TweensAccess, WithoutInstallIsAClearError) {
  Engine engine;
  EXPECT_THROW(tweens(), std::logic_error);
}

}  // namespace
