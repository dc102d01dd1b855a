// Timelines: when entries run, what they keep alive, and stopping everything at once.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

struct Fired {
  std::uint64_t frame;
  std::string label;
  bool operator==(const Fired&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Fired& f) { return os << f.frame << ":" << f.label; }

// Runs a function in the update or the late update of one chosen frame.
class OnFrame : public Component {
 public:
  OnFrame(std::uint64_t frame, bool late, std::function<void()> fn)
      : frame_(frame), late_(late), fn_(std::move(fn)) {}
  void update() override {
    if (!late_ && engine().time().frame == frame_) fn_();
  }
  void lateUpdate() override {
    if (late_ && engine().time().frame == frame_) fn_();
  }

 private:
  std::uint64_t frame_;
  bool late_;
  std::function<void()> fn_;
};

class TimelineTest : public ::testing::Test {
 protected:
  TimelineTest() : tweens_(Tweens::install(engine_)) { engine_.log().setQuiet(true); }
  Object& make(const std::string& name, Vec3 pos = {}) {
    Object& o = engine_.scene().createObject(name);
    o.transform().setPosition(pos);
    return o;
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) engine_.step(0.02);
  }
  std::function<void()> record(std::string label) {
    return [this, label] { fired_.push_back({engine_.time().frame, label}); };
  }

  Engine engine_;
  Tweens& tweens_;
  std::vector<Fired> fired_;
};

TEST_F(TimelineTest, EntriesRunInFirstUpdateAtOrAfterTheirTimeEqualTimesInInsertionOrder) {
  Timeline tl = tweens_.timeline();
  tl.insertCallback(0.1, record("b"))
      .insertCallback(0.0, record("a"))
      .insertCallback(0.1, record("c"))
      .insertCallback(0.05, record("d"))  // between frames: the first update after it
      .insertCallback(-1.0, record("early"))
      .insertCallback(0.1, record("e"));
  steps(10);
  EXPECT_EQ(fired_, (std::vector<Fired>{{0, "a"}, {0, "early"}, {3, "d"}, {5, "b"}, {5, "c"}, {5, "e"}}));
  EXPECT_FALSE(tl.isPlaying());
  EXPECT_EQ(tweens_.timelineCount(), 0u);
}

struct StartCase {
  const char* name;
  bool late;                 // built in lateUpdate (after the facility) instead of update
  std::uint64_t firstFrame;  // frame of its entry at 0 s
};

class TimelineStartTest : public TimelineTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(TimelineStartTest, BeginsAtTheFacilitysNextUpdate) {
  const StartCase c = GetParam();
  make("zone").addComponent<OnFrame>(2, c.late, [&] {
    tweens_.timeline().insertCallback(0.0, record("zero")).insertCallback(1.0, record("one"));
  });
  engine_.scene().finishBuild();
  steps(60);
  EXPECT_EQ(fired_, (std::vector<Fired>{{c.firstFrame, "zero"}, {c.firstFrame + 50, "one"}}));
}

INSTANTIATE_TEST_SUITE_P(Builders, TimelineStartTest,
                         ::testing::Values(StartCase{"InUpdate", false, 2},
                                           StartCase{"InLateUpdate", true, 3}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(TimelineTest, TimelineMadeByACallbackBeginsInTheNextUpdate) {
  tweens_.timeline().insertCallback(0.0, [&] { tweens_.timeline().insertCallback(0.0, record("inner")); });
  steps(3);
  EXPECT_EQ(fired_, (std::vector<Fired>{{1, "inner"}}));
}

TEST_F(TimelineTest, InsertedMovesBeginAtTheirTimeFromWhereTheObjectThenIs) {
  // Two legs with a pause, targets read while building.
  Object& ground = make("ground");
  Object& pos1 = make("pos1", {4, 0, 0});
  Object& pos2 = make("pos2", {4, 6, 0});
  engine_.scene().finishBuild();
  const double t = 0.2;
  Timeline tl = tweens_.timeline();
  tl.insert(0.0, moveTo(ground, pos1.transform().position(), t, Ease::Linear));
  tl.insert(t + 1.5, moveTo(ground, pos2.transform().position(), t, Ease::Linear));
  pos2.transform().setPosition({-50, -50, 0});  // after building: bends nothing
  steps(11);
  EXPECT_EQ(ground.transform().position(), (Vec3{4, 0, 0}));
  ground.transform().setPosition({0, 6, 0});  // pushed aside during the pause
  steps(75);                                  // frame 85 is t + 1.5: the second leg begins there
  EXPECT_EQ(ground.transform().position(), (Vec3{0, 6, 0}));
  EXPECT_FALSE(tl.isPlaying());  // its last entry has run; the move runs on by itself
  steps(5);
  EXPECT_NEAR(ground.transform().position().x, 2.0f, 1e-4);
  steps(5);
  EXPECT_EQ(ground.transform().position(), (Vec3{4, 6, 0}));
}

TEST_F(TimelineTest, TweensPlayedByCallbacksBeginInTheSameUpdate) {
  Object& flake = make("flake");
  engine_.scene().finishBuild();
  tweens_.timeline().insertCallback(0.1, [&] { tweens_.play(moveXTo(flake, 1.0f, 0.1, Ease::Linear)); });
  steps(10);  // entry in frame 5, the move lands 0.1 s later, in frame 10
  EXPECT_NEAR(flake.transform().position().x, 0.8f, 1e-4);
  steps(1);
  EXPECT_EQ(flake.transform().position().x, 1.0f);
}

TEST_F(TimelineTest, KillAllEndsEverythingWithoutCompleting) {
  Object& o = make("o");
  Object& faded = make("faded");
  engine_.scene().finishBuild();
  int completions = 0;
  Tween move = tweens_.play(moveXTo(o, 10, 1.0, Ease::Linear)).onComplete([&] { ++completions; });
  Timeline tl = tweens_.timeline();
  tl.insertCallback(0.1, record("early")).insertCallback(0.5, record("late"));
  tl.insert(0.6, moveYTo(faded, 3, 0.1));
  steps(21);
  const Vec3 stopped = o.transform().position();
  EXPECT_NEAR(stopped.x, 4.0f, 1e-4);
  tweens_.killAll();
  EXPECT_FALSE(move.isPlaying());
  EXPECT_FALSE(tl.isPlaying());
  EXPECT_EQ(tweens_.tweenCount(), 0u);
  EXPECT_EQ(tweens_.timelineCount(), 0u);
  steps(100);
  EXPECT_EQ(o.transform().position(), stopped);
  EXPECT_EQ(faded.transform().position(), (Vec3{}));
  EXPECT_EQ(fired_, (std::vector<Fired>{{5, "early"}}));
  EXPECT_EQ(completions, 0);
  tl.insertCallback(0.0, record("after"));  // a killed timeline takes no more entries
  steps(2);
  EXPECT_EQ(fired_.size(), 1u);
  EXPECT_EQ(engine_.log().warnings().size(), 1u);
}

struct KillCase {
  const char* name;
  bool fromTimeline;  // killAll from a timeline callback, else from a tween's onComplete
};

class KillFromCallbackTest : public TimelineTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillFromCallbackTest, StopsTheRestOfTheUpdateAndLetsNewTweensRun) {
  Object& other = make("other");
  Object& fresh = make("fresh");
  engine_.scene().finishBuild();
  auto replay = [&] {
    fired_.push_back({engine_.time().frame, "kill"});
    tweens_.killAll();
    tweens_.play(moveXTo(fresh, 5, 0.1, Ease::Linear));  // a new start after the stop
  };
  if (GetParam().fromTimeline) {
    tweens_.timeline().insertCallback(0.1, replay).insertCallback(0.1, record("same time"));
  } else {
    tweens_.play(moveXTo(make("a"), 1, 0.1)).onComplete(replay);
    tweens_.play(moveXTo(make("b"), 1, 0.1)).onComplete(record("same update"));
  }
  tweens_.play(moveYTo(other, 10, 1.0, Ease::Linear)).onComplete(record("other"));
  steps(6);
  const float otherY = other.transform().position().y;
  steps(60);
  EXPECT_EQ(fired_, (std::vector<Fired>{{5, "kill"}}));
  EXPECT_EQ(other.transform().position().y, otherY);
  EXPECT_EQ(fresh.transform().position().x, 5.0f);
}

INSTANTIATE_TEST_SUITE_P(Callbacks, KillFromCallbackTest,
                         ::testing::Values(KillCase{"TimelineCallback", true}, KillCase{"OnComplete", false}),
                         [](const auto& test) { return std::string(test.param.name); });

// A trigger zone that builds a timeline using its own fields and then removes its own object,
// as the stage scripts do.
class ScriptZone : public Component {
 public:
  int attacks = 0;
  bool sawObject = true;
  ObjectRef target;
  std::vector<double> times;

  void start() override {
    Timeline tl = tweens().timeline(*this);
    for (double at : {0.1, 0.2, 0.3}) tl.insertCallback(at, [this] { attack(); });
    tl.insertCallback(0.3, [this] {
      // A replay from inside a callback of a component that only the timeline keeps alive.
      tweens().killAll();
      times.push_back(engine().time().time);
    });
    object().scene().destroy(object());
  }

 private:
  void attack() {
    ++attacks;
    sawObject = sawObject && hasObject();
    if (target) times.push_back(engine().time().time);  // target is gone by the third
  }
};

TEST_F(TimelineTest, TimelineKeepsItsBuildersStateAliveUntilItsLastEntry) {
  Object& zone = make("zone");
  Object& target = make("target");
  ObjectRef zoneRef = zone.ref();
  auto& script = zone.addComponent<ScriptZone>();
  script.target = target.ref();
  std::weak_ptr<Component> state = script.weak_from_this();
  engine_.setScenes({[](Scene&) {}, [](Scene&) {}});
  engine_.scene().finishBuild();
  steps(1);
  EXPECT_FALSE(zoneRef);  // the zone's object went at the end of the frame that built it
  ASSERT_FALSE(state.expired());
  steps(6);
  engine_.scene().destroy(target);
  engine_.requestLoad(1);  // a scene load does not end a timeline
  steps(10);
  ASSERT_TRUE(state.expired());  // let go once its last entry has run
  EXPECT_EQ(tweens_.timelineCount(), 0u);
  EXPECT_FALSE(zoneRef);
}

TEST_F(TimelineTest, KeptStateIsReadableFromEveryEntry) {
  Object& zone = make("zone");
  Object& target = make("target");
  auto& script = zone.addComponent<ScriptZone>();
  script.target = target.ref();
  auto keep = std::static_pointer_cast<ScriptZone>(script.shared_from_this());  // to read it afterwards
  engine_.scene().finishBuild();
  steps(11);  // 0.2 s after the first update: two attacks
  engine_.scene().destroy(target);
  steps(10);
  EXPECT_EQ(keep->attacks, 3);
  EXPECT_FALSE(keep->sawObject);
  ASSERT_EQ(keep->times.size(), 3u);  // two attacks saw the target, then the last entry's time
  EXPECT_NEAR(keep->times[0], 0.1, 1e-9);
  EXPECT_NEAR(keep->times[1], 0.2, 1e-9);
  EXPECT_NEAR(keep->times[2], 0.3, 1e-9);
}

}  // namespace
