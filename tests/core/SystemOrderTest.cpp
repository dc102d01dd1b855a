// The systems take their turn in each hook in the order SystemOrder declares, whatever order they
// were added in; systems of one place keep the order they came in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

class Marker : public System {
 public:
  Marker(std::string name, SystemOrder place) : name_(std::move(name)), place_(place) {}
  SystemOrder order() const override { return place_; }
  void frameBegin(Engine&) override { g_calls.push_back("begin " + name_); }
  void fixedStep(Engine&, double) override { g_calls.push_back("step " + name_); }
  void afterUpdate(Engine&, double) override { g_calls.push_back("after " + name_); }
  void draw(Engine&, double) override { g_calls.push_back("draw " + name_); }

 private:
  std::string name_;
  SystemOrder place_;
};

TEST(SystemOrder, HooksRunInTheDeclaredOrderWhateverTheOrderOfAdding) {
  g_calls.clear();
  Engine engine;
  engine.loadSceneNow([](Scene&) {}, 0);
  // Added back to front, with a tool's system first and two at one place.
  engine.addSystem(std::make_unique<Marker>("tool", SystemOrder::Unlisted));
  engine.addSystem(std::make_unique<Marker>("tweens", SystemOrder::Tweens));
  engine.addSystem(std::make_unique<Marker>("ui", SystemOrder::Ui));
  engine.addSystem(std::make_unique<Marker>("input", SystemOrder::Input));
  engine.addSystem(std::make_unique<Marker>("input hands", SystemOrder::Input));
  engine.addSystem(std::make_unique<Marker>("script", SystemOrder::ScriptPlayer));
  engine.step(engine.time().fixedDeltaTime);

  std::vector<std::string> begins;
  for (const std::string& c : g_calls)
    if (c.rfind("begin ", 0) == 0) begins.push_back(c.substr(6));
  EXPECT_EQ(begins, (std::vector<std::string>{"script", "input", "input hands", "ui", "tweens", "tool"}));
  // Every hook of one kind runs for all systems before the next kind: the frame's order.
  ASSERT_EQ(g_calls.size(), 24u);
  EXPECT_EQ(g_calls[6], "step script");
  EXPECT_EQ(g_calls[12], "after script");
  EXPECT_EQ(g_calls[18], "draw script");
  EXPECT_EQ(g_calls.back(), "draw tool");
}

}  // namespace
