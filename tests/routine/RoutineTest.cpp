// Timed routines: when steps run, when waits end, and what ends a routine.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

struct Step {
  std::uint64_t frame;
  std::string label;
  bool operator==(const Step&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Step& s) { return os << s.frame << ":" << s.label; }

// A component whose routines note each step with the frame it ran in.
class Runner : public Component {
 public:
  explicit Runner(std::vector<Step>& log) : log_(log) {}

  void note(const std::string& label) { log_.push_back({engine().time().frame, label}); }

  // Waits `seconds` once, noting before and after.
  Routine waitOnce(double seconds) {
    note("before");
    co_await waitSeconds(seconds);
    note("after");
  }

  // Ticks forever, `seconds` apart; `alive` goes when the routine's frame is freed.
  Routine ticker(double seconds, std::shared_ptr<int> alive) {
    for (;;) {
      ++*alive;
      note("tick");
      co_await waitSeconds(seconds);
    }
  }

  // Starts a routine on another component in its first step and again after a wait.
  Routine starter(Runner& other) {
    note("outer 1");
    other.startRoutine(other.waitOnce(0.0));
    co_await waitSeconds(0.04);
    note("outer 2");
    other.startRoutine(other.waitOnce(0.0));
    note("outer 3");
  }

  // Starts a routine on another component after a wait of 0.
  Routine startNext(Runner& other) {
    co_await waitSeconds(0.0);
    other.startRoutine(other.waitOnce(0.0));
  }

  // Fails in its second step.
  Routine failNext() {
    co_await waitSeconds(0.0);
    throw std::runtime_error("broken step");
  }

 private:
  std::vector<Step>& log_;
};

// Starts a routine in one phase of one frame.
class StartIn : public Component {
 public:
  enum class Phase { Start, Update, Late };
  StartIn(Runner& runner, Phase phase, double seconds) : runner_(runner), phase_(phase), seconds_(seconds) {}
  void start() override { maybe(Phase::Start); }
  void update() override { maybe(Phase::Update); }
  void lateUpdate() override { maybe(Phase::Late); }

 private:
  void maybe(Phase p) {
    if (p != phase_ || engine().time().frame != 2 - (p == Phase::Start ? 2 : 0)) return;
    runner_.startRoutine(runner_.waitOnce(seconds_));
  }
  Runner& runner_;
  Phase phase_;
  double seconds_;
};

class RoutineTest : public ::testing::Test {
 protected:
  RoutineTest() { engine_.log().setQuiet(true); }
  Runner& runner(const std::string& name = "r", Object* parent = nullptr) {
    return engine_.scene().createObject(name, parent).addComponent<Runner>(log_);
  }
  void steps(int n, double dt = 0.02) {
    for (int i = 0; i < n; ++i) engine_.step(dt);
  }

  Engine engine_;
  std::vector<Step> log_;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartRoutine) {
  Runner& r = runner();
  engine_.scene().finishBuild();
  r.startRoutine(r.waitOnce(1.0));
  EXPECT_EQ(log_, (std::vector<Step>{{0, "before"}}));
  EXPECT_EQ(engine_.routines().size(), 1u);
}

struct WaitCase {
  const char* name;
  StartIn::Phase phase;
  double seconds;
  double dt;
  std::uint64_t startFrame;
  std::uint64_t resumeFrame;
};

class RoutineWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTest, ResumesInFirstLaterFrameAtOrAfterTheWait) {
  const WaitCase c = GetParam();
  Runner& r = runner();
  r.object().addComponent<StartIn>(r, c.phase, c.seconds);
  engine_.scene().finishBuild();
  steps(20, c.dt);
  EXPECT_EQ(log_, (std::vector<Step>{{c.startFrame, "before"}, {c.resumeFrame, "after"}}));
}

INSTANTIATE_TEST_SUITE_P(
    Waits, RoutineWaitTest,
    ::testing::Values(WaitCase{"ZeroInUpdate", StartIn::Phase::Update, 0.0, 0.02, 2, 3},
                      WaitCase{"ZeroInStart", StartIn::Phase::Start, 0.0, 0.02, 0, 1},
                      WaitCase{"ZeroInLateUpdate", StartIn::Phase::Late, 0.0, 0.02, 2, 3},
                      WaitCase{"TenthAt50Hz", StartIn::Phase::Update, 0.1, 0.02, 2, 7},
                      WaitCase{"TenthFromLateUpdate", StartIn::Phase::Late, 0.1, 0.02, 2, 7},
                      WaitCase{"BetweenFrames", StartIn::Phase::Update, 0.05, 0.02, 2, 5},
                      WaitCase{"TenthAt20Hz", StartIn::Phase::Update, 0.1, 0.05, 2, 4},
                      WaitCase{"NegativeIsZero", StartIn::Phase::Update, -1.0, 0.02, 2, 3}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(RoutineTest, EachWaitCountsFromTheFrameItBegan) {
  Runner& r = runner();
  engine_.scene().finishBuild();
  auto alive = std::make_shared<int>(0);
  r.startRoutine(r.ticker(0.1, alive));
  steps(16);
  EXPECT_EQ(log_, (std::vector<Step>{{0, "tick"}, {5, "tick"}, {10, "tick"}, {15, "tick"}}));
}

TEST_F(RoutineTest, EndsWhenItsObjectIsDestroyed) {
  Runner& r = runner();
  engine_.scene().finishBuild();
  auto alive = std::make_shared<int>(0);
  std::weak_ptr<int> frameHolds = alive;
  r.startRoutine(r.ticker(0.0, std::move(alive)));
  steps(3);
  r.object().scene().destroy(r.object());
  steps(1);  // the destroy takes effect at the end of this frame; the routine still ran in it
  EXPECT_EQ(log_.size(), 4u);
  steps(5);
  EXPECT_EQ(log_.size(), 4u);
  EXPECT_EQ(engine_.routines().size(), 0u);
  EXPECT_TRUE(frameHolds.expired());  // the coroutine's frame (and what it held) was freed
}

TEST_F(RoutineTest, EndsWhenSwitchedOffAndStaysEndedWhenSwitchedOn) {
  Object& parent = engine_.scene().createObject("parent");
  Runner& r = runner("child", &parent);
  engine_.scene().finishBuild();
  auto alive = std::make_shared<int>(0);
  r.startRoutine(r.ticker(0.0, alive));
  steps(2);
  parent.setActive(false);  // switching a parent off switches the child off too
  parent.setActive(true);   // on again before the routine's next resume: still ended
  steps(5);
  EXPECT_EQ(*alive, 2);  // the first step and the resume in frame 1
  EXPECT_EQ(engine_.routines().size(), 0u);
  r.startRoutine(r.ticker(0.0, alive));  // a fresh start works
  steps(2);
  EXPECT_EQ(*alive, 4);
}

TEST_F(RoutineTest, StartOnInactiveObjectRunsNothing) {
  Runner& r = runner();
  engine_.scene().finishBuild();
  r.object().setActive(false);
  auto alive = std::make_shared<int>(0);
  r.startRoutine(r.ticker(0.0, alive));
  r.object().setActive(true);
  steps(3);
  EXPECT_EQ(*alive, 0);
  EXPECT_EQ(alive.use_count(), 1);  // the unstarted coroutine was freed
}

TEST_F(RoutineTest, RoutineStartingAnotherRunsItsFirstStepAtOnceAndItsWaitLater) {
  Runner& outer = runner("outer");
  Runner& inner = runner("inner");
  engine_.scene().finishBuild();
  outer.startRoutine(outer.starter(inner));
  steps(5);
  EXPECT_EQ(log_, (std::vector<Step>{{0, "outer 1"},
                                     {0, "before"},
                                     {1, "after"},
                                     {2, "outer 2"},
                                     {2, "before"},
                                     {2, "outer 3"},
                                     {3, "after"}}));  // started while resuming: not in that same pass
  EXPECT_EQ(engine_.routines().size(), 0u);
}

TEST_F(RoutineTest, FailingStepReachesTheCallerAndOthersKeepTheirTimes) {
  Runner& a = runner("a");
  Runner& b = runner("b");
  engine_.scene().finishBuild();
  RoutineScheduler& routines = engine_.routines();  // driven by hand: a failed frame is not retried
  routines.start(a.startNext(b), a.object(), 0.0, 0);
  routines.start(a.failNext(), a.object(), 0.0, 0);  // resumed after the first, in the same pass
  EXPECT_THROW(routines.resume(0.02, 1), std::runtime_error);
  // b's routine was started in the pass that failed; it still resumes in the next one.
  routines.resume(0.04, 2);
  ASSERT_EQ(log_.size(), 2u);
  EXPECT_EQ(log_[1].label, "after");
  EXPECT_EQ(routines.size(), 0u);
}

}  // namespace
