// The two frame loops: frame counts, a quit ending the run after its frame, and no frame (and no
// game time) while the application is paused.
#include <gtest/gtest.h>

#include "engine/app/WindowLoop.h"
#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

// Asks the program to end in frame `at`.
class Quitter : public Component {
 public:
  explicit Quitter(std::uint64_t at) : at_(at) {}
  void update() override {
    if (engine().time().frame == at_) engine().quit();
  }

 private:
  std::uint64_t at_;
};

void addQuitter(Engine& e, std::uint64_t at) {
  e.scene().createObject("quitter").addComponent<Quitter>(at);
  e.scene().finishBuild();
}

TEST(HeadlessLoop, RunsTheFramesAskedForAtTheFixedTime) {
  Engine e;
  EXPECT_EQ(HeadlessLoop::run(e, 0.05, 7), 7u);
  EXPECT_EQ(e.time().frame, 7u);
  EXPECT_DOUBLE_EQ(e.time().time, 0.35);
  EXPECT_EQ(HeadlessLoop::run(e, 0.05, 0), 0u);
}

TEST(HeadlessLoop, AQuitEndsTheRunAfterItsFrame) {
  Engine e;
  e.log().setQuiet(true);
  addQuitter(e, 4);
  EXPECT_EQ(HeadlessLoop::run(e, 0.02, std::nullopt), 5u);
  Engine f;
  addQuitter(f, 4);
  EXPECT_EQ(HeadlessLoop::run(f, 0.02, 3), 3u);  // the frame count comes first
}

TEST(WindowLoop, NoFrameRunsWhilePausedAndPausedTimeIsNotGameTime) {
  Engine e;
  int checks = 0;
  int waits = 0;
  WindowLoopOptions o;
  o.frames = 4;
  o.fixedDt = 0.001;
  o.paused = [&] { return checks++ < 3; };
  o.waitWhilePaused = [&] {
    ++waits;
    EXPECT_EQ(e.time().frame, 0u);
  };
  EXPECT_EQ(WindowLoop::run(e, o), 4u);
  EXPECT_EQ(waits, 3);
  EXPECT_EQ(e.time().frame, 4u);
  EXPECT_DOUBLE_EQ(e.time().time, 0.004);
}

TEST(WindowLoop, MeasuredFramesStayWithinTheCapAndAQuitEndsTheRun) {
  Engine e;
  addQuitter(e, 2);
  WindowLoopOptions o;
  o.maxDt = 0.05;
  EXPECT_EQ(WindowLoop::run(e, o), 3u);
  EXPECT_GT(e.time().time, 0.0);
  EXPECT_LE(e.time().time, 3 * 0.05);
}

}  // namespace
