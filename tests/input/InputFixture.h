#pragma once
// A headless engine with the input system, stepping fixed frames, and a recorder that writes
// every notification of the Kid's six actions as text ("Move:performed(1,0)").

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "player/input/PlayerInputActions.h"

namespace input_test {

inline std::string describe(const engine::CallbackContext& c) {
  const char* phase = c.started() ? "started" : (c.performed() ? "performed" : "canceled");
  std::string s = c.action().name() + ":" + phase;
  if (c.action().name() == "Move") {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.3g,%.3g)", c.readVec2().x, c.readVec2().y);
    s += buf;
  }
  return s;
}

// Subscribes to started, performed and canceled of every action of one copy.
inline void record(PlayerInputActions& controls, std::vector<std::string>& out) {
  for (engine::InputAction* a : controls.GetEnumerator()) {
    auto h = [&out](const engine::CallbackContext& c) { out.push_back(describe(c)); };
    a->started.subscribe(h);
    a->performed.subscribe(h);
    a->canceled.subscribe(h);
  }
}

class InputFixture : public ::testing::Test {
 protected:
  InputFixture() {
    engine_.log().setQuiet(true);
    input_ = &engine_.addSystem(std::make_unique<engine::InputSystem>(engine::InputSystem::Options{false}));
  }

  // Scripts one control and runs the frame that applies it.
  void set(const std::string& control, bool down) {
    input_->scriptControl(control, down);
    step();
  }
  void step() { engine_.step(0.02); }

  engine::Engine engine_;
  engine::InputSystem* input_ = nullptr;
};

}  // namespace input_test
