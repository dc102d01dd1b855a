#pragma once
// Runs the menu headless the way the program does (the Runtime with the game's components,
// state and stored settings), with its own settings file and trace in a fresh folder.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/AppServices.h"
#include "engine/app/Runtime.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/ProgramState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "game/GameComponents.h"
#include "game/GameController.h"
#include "menus/ControlsSettings.h"
#include "menus/VolumeSlider.h"

namespace menu_test {

namespace fs = std::filesystem;

inline const std::string kFixtures = std::string(SNARE_SOURCE_DIR) + "/tests/fixtures/menus/";
/// Asset paths under this folder are read from kFixtures (scene lists only name asset paths).
inline const std::string kFixtureAssets = "test-fixtures/";
/// The real menu as scene 0, a stand-in game scene as scene 1.
inline const std::string kSceneList = kFixtureAssets + "scenes.json";

inline std::optional<std::string> readPlainFile(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
inline std::string readFile(const fs::path& p) { return readPlainFile(p.string()).value_or(""); }

class MenuRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("snare_menus_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    registerGameState();  // before any test changes it: its start values are the initialisers
    engine::ProgramState::instance().resetAll();
    engine::Assets::setReader([this](const std::string& full) -> std::optional<std::string> {
      if (auto it = served_.find(full); it != served_.end()) return it->second;
      const std::string fixtures = engine::Assets::fullPath(kFixtureAssets);
      if (full.rfind(fixtures, 0) == 0) return readPlainFile(kFixtures + full.substr(fixtures.size()));
      return readPlainFile(full);
    });
  }
  void TearDown() override {
    runtime_.reset();
    engine::Assets::setReader(readPlainFile);
    engine::ProgramState::instance().resetAll();
    fs::remove_all(dir_);
  }

  /// Serves `text` for the asset at `assetPath` (nothing: the asset is missing).
  void serveAsset(const std::string& assetPath, std::optional<std::string> text) {
    served_[engine::Assets::fullPath(assetPath)] = std::move(text);
  }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  std::string settingsFile() const { return path("settings.json"); }
  void writeSettings(const std::string& text) const {
    std::ofstream(settingsFile(), std::ios::binary) << text;
  }

  /// Options for a headless run of the menu scene (or of `sceneFile`, a fixture), tracing to
  /// a file of the test's folder.
  engine::RunOptions options(const std::string& sceneFile = "") const {
    engine::RunOptions o;
    o.headless = true;
    o.sceneFile = sceneFile.empty() ? "" : kFixtureAssets + sceneFile;
    o.settingsFile = settingsFile();
    o.traceFile = path("trace");
    return o;
  }

  /// Assembles the program and loads the first scene; nothing has run a frame yet. The scene
  /// list is the fixtures' unless `realScenes`.
  engine::Engine& start(const engine::RunOptions& o, bool realScenes = false) {
    runtime_.reset();  // one program at a time, as in real runs
    runtime_ = std::make_unique<engine::Runtime>(
        o, engine::GameHooks{registerGameComponents, registerGameState, applyStoredSettings}, errors_);
    if (!realScenes) runtime_->sceneList = kSceneList;
    EXPECT_EQ(runtime_->start(), 0) << errors_.str();
    engine().log().setQuiet(true);
    return engine();
  }
  engine::Engine& startMenu() { return start(options()); }

  /// Runs a whole program: `script` (input-script lines) for `frames` frames, then ends it.
  void runProgram(const std::string& script, std::uint64_t frames, const std::string& sceneFile = "") {
    engine::RunOptions o = options(sceneFile);
    o.frames = frames;
    if (!script.empty()) {
      std::ofstream(path("script.input")) << script;
      o.inputFile = path("script.input");
    }
    start(o);
    EXPECT_EQ(runtime_->run(), 0) << errors_.str();
  }

  engine::Engine& engine() { return runtime_->engine(); }
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine().step(0.02);
  }

  engine::UiSystem& ui() { return *engine().system<engine::UiSystem>(); }
  engine::AppServices& app() { return *engine().system<engine::AppServices>(); }
  float masterVolume() { return engine().system<engine::AudioSystem>()->masterVolume(); }

  engine::Object& object(const std::string& name) {
    engine::Object* o = engine().scene().find(name);
    if (!o) throw std::runtime_error("no object named " + name);
    return *o;
  }
  template <class W>
  W& widget(const std::string& name) {
    W* w = object(name).getComponent<W>();
    if (!w) throw std::runtime_error(name + " has no such widget");
    return *w;
  }
  /// Acts on a widget as a headless script line would; fails the test when it cannot.
  void act(const std::string& name, std::optional<std::string> value = {}) {
    std::string error;
    EXPECT_TRUE(ui().scriptAction(name, std::move(value), error)) << error;
  }

  /// The settings file's "musicVolume", or nothing when the file or the key is missing.
  std::optional<float> storedVolume() const {
    const std::string text = readFile(settingsFile());
    const auto key = text.find("\"musicVolume\"");
    if (key == std::string::npos) return std::nullopt;
    return std::stof(text.substr(text.find(':', key) + 1));
  }

  /// The lines of the trace file with event `ev` (the trace is complete once the run ended).
  std::vector<std::string> traced(const std::string& ev) const {
    std::vector<std::string> out;
    std::istringstream in(readFile(path("trace")));
    for (std::string l; std::getline(in, l);)
      if (l.find("\"ev\":\"" + ev + "\"") != std::string::npos) out.push_back(l);
    return out;
  }
  /// Warnings of the run so far that contain `part`.
  int warningsWith(const std::string& part) {
    int n = 0;
    for (const auto& w : engine().log().warnings())
      if (w.find(part) != std::string::npos) ++n;
    return n;
  }

  fs::path dir_;
  std::map<std::string, std::optional<std::string>> served_;
  std::ostringstream errors_;
  std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace menu_test
