#pragma once
// Runs a small trap fixture of tests/fixtures/traps/ headless in this process, the way the
// program does, at 50 frames a second with a captured trace. The fixtures hold a stand-in Kid
// (named "Kid", tagged "Player", a body without gravity) that the test puts where it wants it.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Runtime.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/ProgramState.h"
#include "engine/core/SceneCatalog.h"
#include "engine/core/Template.h"
#include "engine/input/InputSystem.h"
#include "game/GameComponents.h"

namespace traps_test {

inline const std::string kFixtures = std::string(SNARE_SOURCE_DIR) + "/tests/fixtures/traps/";

/// Holds a template for the test to copy where it wants (only tests register it).
class TemplateHolder : public engine::Component {
 public:
  engine::Template copy;
};

inline void registerWithTestParts(engine::ComponentRegistry& registry) {
  registerGameComponents(registry);
  registry.add<TemplateHolder>("TemplateHolder").field("copy", &TemplateHolder::copy);
}

class TrapRun : public ::testing::Test {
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

  /// Assembles the program with `fixture` as scene 1 and loads it; no frame has run yet.
  engine::Engine& start(const std::string& fixture) {
    runtime_.reset();
    trace_.clear();
    engine::RunOptions o;
    o.headless = true;
    o.sceneFile = kFixtures + fixture;
    runtime_ = std::make_unique<engine::Runtime>(
        o, engine::GameHooks{registerWithTestParts, registerGameState, {}}, errors_);
    runtime_->sceneList.clear();
    EXPECT_EQ(runtime_->start(), 0) << errors_.str();
    engine::Engine& e = runtime_->engine();
    e.log().setQuiet(true);
    e.trace().capture([this](const std::string& line) { trace_.push_back(line); });
    // Scene 1 is the fixture, so the replay key reloads it.
    e.setScenes({engine::SceneCatalog::fileFactory(kFixtures + fixture),
                 engine::SceneCatalog::fileFactory(kFixtures + fixture)});
    e.loadSceneNow(1);
    return e;
  }

  engine::Engine& engine() { return runtime_->engine(); }
  /// Runs `n` frames of 0.02 s: one physics step each.
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine().step(0.02);
  }
  /// An object by name (active or not); fails the test when there is none.
  engine::Object& object(const std::string& name) {
    engine::Object* o = engine().scene().find(name);
    if (!o) throw std::runtime_error("no object named " + name);
    return *o;
  }
  bool exists(const std::string& name) { return engine().scene().find(name) != nullptr; }
  engine::Vec3 position(const std::string& name) { return object(name).transform().position(); }

  /// A key goes down (or up) at the start of the next frame, as a player's would.
  void press(const std::string& control) {
    engine().system<engine::InputSystem>()->scriptControl(control, true);
  }
  void release(const std::string& control) {
    engine().system<engine::InputSystem>()->scriptControl(control, false);
  }

  /// Walks the fixture's "Stranger" body (not the Kid) into the zone of `zone` and out again;
  /// true when the zone saw it enter exactly once. Zones must change nothing for it.
  bool strangerVisits(const std::string& zone) {
    object("Stranger").transform().setPosition(position(zone));
    frames(3);
    const std::size_t seen =
        traced("trigger", "\"zone\":\"" + zone + "\",\"other\":\"Stranger\",\"on\":true").size();
    object("Stranger").transform().setPosition({-100, -100, 0});
    frames(2);
    return seen == 1;
  }

  /// Puts the stand-in Kid at `p` (its body follows before the next physics step).
  void putKid(engine::Vec3 p) { object("Kid").transform().setPosition(p); }
  /// Puts the Kid on the object `name` and runs frames until that object's zone reports it (at
  /// most 5). Returns the index of the frame in which it did.
  std::uint64_t enter(const std::string& name) {
    putKid(position(name));
    const std::size_t before = zoneEntries(name);
    for (int i = 0; i < 5; ++i) {
      frames(1);
      if (zoneEntries(name) > before) return frameOf(entries(name).back());
    }
    ADD_FAILURE() << "the Kid never entered " << name;
    return 0;
  }
  /// Takes the Kid far away from everything and lets the zones see it go.
  void leave() {
    putKid({-100, 100, 0});
    frames(2);
  }

  /// Trace lines with event `ev` so far.
  std::vector<std::string> traced(const std::string& ev) const {
    std::vector<std::string> out;
    for (const auto& l : trace_)
      if (l.find("\"ev\":\"" + ev + "\"") != std::string::npos) out.push_back(l);
    return out;
  }
  /// Lines with event `ev` that also hold `part` (a fragment such as "\"name\":\"Apple\"").
  std::vector<std::string> traced(const std::string& ev, const std::string& part) const {
    std::vector<std::string> out;
    for (const auto& l : traced(ev))
      if (l.find(part) != std::string::npos) out.push_back(l);
    return out;
  }
  /// Frame of a trace line.
  static std::uint64_t frameOf(const std::string& line) {
    return std::stoull(line.substr(line.find("\"frame\":") + 8));
  }
  /// "sound" lines with this key so far.
  int sounds(const std::string& key) const {
    return static_cast<int>(traced("sound", "\"key\":\"" + key + "\"").size());
  }
  /// The Kid's entries into the zone on object `zone` so far.
  std::vector<std::string> entries(const std::string& zone) const {
    return traced("trigger", "\"zone\":\"" + zone + "\",\"other\":\"Kid\",\"on\":true");
  }
  std::size_t zoneEntries(const std::string& zone) const { return entries(zone).size(); }
  /// The frame of the only "active" line for `name` switched `on`, or nullopt without one.
  std::optional<std::uint64_t> switchedFrame(const std::string& name, bool on) const {
    auto lines = traced("active", "\"name\":\"" + name + "\",\"on\":" + (on ? "true" : "false"));
    if (lines.size() != 1) return std::nullopt;
    return frameOf(lines[0]);
  }
  /// The frame of the only "destroy" line for `name`, or nullopt without one.
  std::optional<std::uint64_t> destroyedFrame(const std::string& name) const {
    auto lines = traced("destroy", "\"name\":\"" + name + "\"");
    if (lines.size() != 1) return std::nullopt;
    return frameOf(lines[0]);
  }

  std::ostringstream errors_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::vector<std::string> trace_;
};

}  // namespace traps_test
