// The background-load queue on its own: taking a name while it loads, and stopping with work
// left. (What sounds and sprites make of it is tested with them.)
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/BackgroundLoads.h"

using engine::BackgroundLoads;

namespace {

// A load that holds at "slow" until let go, and notes every name it loads.
class Gate {
 public:
  std::string load(const std::string& name) {
    std::unique_lock<std::mutex> lock(mutex_);
    started_.push_back(name);
    changed_.notify_all();
    if (name == "slow") changed_.wait(lock, [this] { return open_; });
    return "loaded " + name;
  }
  void waitStarted(const std::string& name) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return std::find(started_.begin(), started_.end(), name) != started_.end(); });
  }
  void open() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  std::vector<std::string> started() {
    std::lock_guard<std::mutex> lock(mutex_);
    return started_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> started_;
  bool open_ = false;
};

const auto kNoneKnown = [](const std::string&) { return false; };

TEST(BackgroundLoads, TakeWaitsForTheLoadUnderWayAndDropsOneNotBegun) {
  Gate gate;
  BackgroundLoads<std::string> loads([&](const std::string& name) { return gate.load(name); });
  loads.add({"slow", "later", "last"}, kNoneKnown);
  gate.waitStarted("slow");

  // Not begun: the caller gets nothing and loads it itself; the worker never does.
  EXPECT_FALSE(loads.take("later").has_value());
  EXPECT_FALSE(loads.holds("later"));

  std::thread opener([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    gate.open();
  });
  std::optional<std::string> slow = loads.take("slow");  // waits for the gate
  opener.join();
  ASSERT_TRUE(slow.has_value());
  EXPECT_EQ(*slow, "loaded slow");
  EXPECT_FALSE(loads.take("slow").has_value());  // taken once only

  EXPECT_EQ(loads.take("last"), "loaded last");
  EXPECT_EQ(gate.started(), (std::vector<std::string>{"slow", "last"}));
}

TEST(BackgroundLoads, AddSkipsEmptyKnownAndHeldNames) {
  Gate gate;
  BackgroundLoads<std::string> loads([&](const std::string& name) { return gate.load(name); });
  loads.add({"a", "", "known", "a"}, [](const std::string& name) { return name == "known"; });
  loads.add({"a", "b", "end"}, kNoneKnown);
  EXPECT_FALSE(loads.holds("known"));
  gate.waitStarted("end");  // loads go in order, so any second "a" would have come before it
  EXPECT_EQ(loads.take("a"), "loaded a");
  EXPECT_EQ(loads.take("end"), "loaded end");
  EXPECT_EQ(gate.started(), (std::vector<std::string>{"a", "b", "end"}));
}

TEST(BackgroundLoads, StopWaitsForTheLoadUnderWayDropsTheRestAndRefusesMore) {
  Gate gate;
  BackgroundLoads<std::string> loads([&](const std::string& name) { return gate.load(name); });
  loads.add({"slow", "queued"}, kNoneKnown);
  gate.waitStarted("slow");

  std::thread opener([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    gate.open();
  });
  loads.stop();  // returns only once "slow" has finished
  opener.join();

  EXPECT_FALSE(loads.holds("slow"));
  EXPECT_FALSE(loads.holds("queued"));
  loads.add({"after"}, kNoneKnown);
  EXPECT_FALSE(loads.holds("after"));
  EXPECT_EQ(gate.started(), (std::vector<std::string>{"slow"}));
}

TEST(BackgroundLoads, TakeReadyGivesOnlyFinishedResultsInNameOrder) {
  Gate gate;
  BackgroundLoads<std::string> loads([&](const std::string& name) { return gate.load(name); });
  loads.add({"b", "a", "slow"}, kNoneKnown);
  gate.waitStarted("slow");  // "b" and "a" are done by now

  auto ready = loads.takeReady(1);
  ASSERT_EQ(ready.size(), 1u);
  EXPECT_EQ(ready[0].first, "a");
  ready = loads.takeReady(5);
  ASSERT_EQ(ready.size(), 1u);
  EXPECT_EQ(ready[0].first, "b");
  EXPECT_TRUE(loads.holds("slow"));  // still loading: not given, not dropped
  gate.open();
}

}  // namespace
