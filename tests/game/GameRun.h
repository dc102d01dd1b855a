#pragma once
// Runs the game headless in this process the way the program does (the Runtime with the game's
// components and state), at 50 frames a second, with scripted keys and a captured trace.
// Scene 1 is either a small fixture of tests/fixtures/game/ or the real game scene.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Runtime.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/ProgramState.h"
#include "engine/core/SceneCatalog.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/GameComponents.h"
#include "game/GameProgram.h"
#include "player/PlayerController.h"

namespace game_test {

inline const std::string kFixtures = std::string(SNARE_SOURCE_DIR) + "/tests/fixtures/game/";

class GameRun : public ::testing::Test {
 protected:
  // The state is registered before any test changes it: its start values are the initialisers.
  void SetUp() override {
    registerGameState();
    engine::ProgramState::instance().resetAll();
  }
  void TearDown() override {
    runtime_.reset();
    engine::ProgramState::instance().resetAll();
  }

  /// Assembles the program with `fixture` as scene 1 (the real game scene when empty) and
  /// loads scene 1; no frame has run yet. `stage` starts the real game scene at that stage's
  /// save point, as --stage does.
  engine::Engine& start(const std::string& fixture = "", std::optional<int> stage = std::nullopt) {
    runtime_.reset();  // one program at a time, as in real runs
    trace_.clear();
    engine::RunOptions o;
    o.headless = true;
    if (fixture.empty()) {
      o.sceneIndex = 1;
      setPracticeStage(o, stage);
    } else {
      o.sceneFile = kFixtures + "menu_stub.json";
    }
    runtime_ = std::make_unique<engine::Runtime>(
        o, engine::GameHooks{registerGameComponents, registerGameState, {}}, errors_);
    if (!fixture.empty()) runtime_->sceneList.clear();
    EXPECT_EQ(runtime_->start(), 0) << errors_.str();
    engine::Engine& e = runtime_->engine();
    e.log().setQuiet(true);
    e.trace().capture([this](const std::string& line) { trace_.push_back(line); });
    if (!fixture.empty()) {
      e.setScenes({engine::SceneCatalog::fileFactory(kFixtures + "menu_stub.json"),
                   engine::SceneCatalog::fileFactory(kFixtures + fixture)});
      e.loadSceneNow(1);
    }
    return e;
  }

  engine::Engine& engine() { return runtime_->engine(); }
  /// Runs `n` frames of 0.02 s: one physics step each.
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine().step(0.02);
  }
  /// A key goes down (or up) at the start of the next frame, as a player's would.
  void press(const std::string& control) {
    engine().system<engine::InputSystem>()->scriptControl(control, true);
  }
  void release(const std::string& control) {
    engine().system<engine::InputSystem>()->scriptControl(control, false);
  }
  /// Presses, runs `held` frames, releases (the release acts in the frame after).
  void tap(const std::string& control, int held = 1) {
    press(control);
    frames(held);
    release(control);
  }

  /// The Kid (by name: the stage fixture has a zone tagged "Player" too), or nullptr once gone.
  engine::Object* kid() { return engine().scene().find("Kid"); }
  PlayerController& controller() { return *liveKid().getComponent<PlayerController>(); }
  engine::Object& liveKid() {
    engine::Object* k = kid();
    if (!k) throw std::runtime_error("the Kid is gone");
    return *k;
  }
  engine::Vec3 kidPosition() { return liveKid().transform().position(); }
  engine::Vec2 kidVelocity() { return liveKid().getComponent<engine::Rigidbody2D>()->velocity(); }
  engine::Object& object(const std::string& name) {
    engine::Object* o = engine().scene().find(name);
    if (!o) throw std::runtime_error("no object named " + name);
    return *o;
  }

  /// Trace lines with event `ev` so far.
  std::vector<std::string> traced(const std::string& ev) const {
    std::vector<std::string> out;
    for (const auto& l : trace_)
      if (l.find("\"ev\":\"" + ev + "\"") != std::string::npos) out.push_back(l);
    return out;
  }
  /// "sound" lines with this key so far.
  int sounds(const std::string& key) const {
    int n = 0;
    for (const auto& l : traced("sound"))
      if (l.find("\"key\":\"" + key + "\"") != std::string::npos) ++n;
    return n;
  }
  void clearTrace() { trace_.clear(); }

  std::ostringstream errors_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::vector<std::string> trace_;
};

}  // namespace game_test
