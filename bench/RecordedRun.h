#pragma once
// A recorded run of tests/runs/ played headless, as `snare --headless ARGS --input RUN` plays
// it: ARGS are the words of the run's first line ("# snare: ARGS"), the practice start
// (--stage) goes in between the scene's load and its first frame as the program does it, and
// every play begins from the program-wide state a launch begins with.
//
//   snare_bench::RecordedRun run(snare_bench::RecordedRun::inTree("stage6.input"));
//   run.require(1, 6, 0.02);
//   std::unique_ptr<snare_bench::Play> play;
//   if (std::string why = run.restart(play); !why.empty()) ...
//   for (std::uint64_t f = 0; f < run.frames(); ++f) play->engine().step(run.options().dt);

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/Runtime.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/ProgramState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneAssetIndex.h"
#include "engine/video/VideoLibrary.h"
#include "game/GameComponents.h"
#include "game/GameController.h"
#include "game/GameProgram.h"
#include "game/PracticeStart.h"
#include "menus/VolumeSlider.h"

namespace snare_bench {

/// One program playing a recorded run.
struct Play {
  /// What the program reports: the input script writes the lines it cannot play here during
  /// the run, so the stream is declared first and outlives the runtime.
  std::ostringstream errors;
  /// The program; never null in a Play that RecordedRun::restart handed out.
  std::unique_ptr<engine::Runtime> runtime;

  engine::Engine& engine() { return runtime->engine(); }
  /// Lets the background loaders (videos and sounds opened ahead) work until `deadline`, or
  /// until they have nothing left, whichever comes first: what a paced run leaves them between
  /// two frames.
  void letLoadersRun(std::chrono::steady_clock::time_point deadline) {
    if (auto* videos = engine().system<engine::VideoLibrary>()) videos->waitForLoads(deadline);
    if (auto* audio = engine().system<engine::AudioSystem>()) audio->waitForLoads(deadline);
  }
  /// The first script line the run could not play, or "" when all went in.
  std::string scriptFailure() const {
    const engine::ScriptPlayer* player = runtime->scriptPlayer();
    return player && !player->failures().empty() ? player->failures().front() : "";
  }
};

/// The Kid is in the scene and the game counts it alive.
inline bool kidAlive(engine::Engine& e) { return e.scene().find("Kid") && GameController::isGameAlive; }

class RecordedRun {
 public:
  /// The path of a run under tests/runs/ of the source tree.
  static std::string inTree(const std::string& name) {
    return std::string(SNARE_SOURCE_DIR) + "/tests/runs/" + name;
  }

  /// Reads the run's first line; error() says why the run cannot be played.
  explicit RecordedRun(std::string path) : path_(std::move(path)) { error_ = read(); }

  /// "" when the run can be played, else one line naming the file and what is wrong.
  const std::string& error() const { return error_; }
  /// The options the first line gives, made headless and playing the file, writing nothing.
  const engine::RunOptions& options() const { return options_; }
  /// The run's length in frames (its --frames; every recorded run names one).
  std::uint64_t frames() const { return options_.frames.value_or(0); }

  /// Requires the run to start scene `sceneIndex` at practice stage `stage` (none: no --stage)
  /// with frames of `dt` seconds, as a program's figures assume; a run that does not is not
  /// played, error() saying what differs.
  RecordedRun& require(int sceneIndex, std::optional<int> stage, double dt) {
    if (!error_.empty()) return *this;
    if (options_.sceneIndex != sceneIndex || !options_.sceneFile.empty() || practiceStage(options_) != stage)
      error_ = path_ + ": the run does not start scene " + std::to_string(sceneIndex) +
               (stage ? " at stage " + std::to_string(*stage) : " without a practice stage");
    else if (options_.dt != dt) {
      char seconds[32];
      std::snprintf(seconds, sizeof seconds, "%g", dt);
      error_ = path_ + ": the run is not made of frames of " + seconds + " s";
    }
    return *this;
  }

  /// Ends `play` if there is one, puts the program-wide state back as a launch finds it (the
  /// start flags, the Kid's life, the save), and starts a fresh program at the run's first
  /// frame. Returns "" or why it could not start; `play` is null then.
  std::string restart(std::unique_ptr<Play>& play) const {
    // One program at a time: the old one goes before the state it used is reset.
    play.reset();
    engine::ProgramState::instance().resetAll();
    if (!error_.empty()) return error_;
    auto fresh = std::make_unique<Play>();
    fresh->runtime = std::make_unique<engine::Runtime>(
        options_, engine::GameHooks{registerGameComponents, registerGameState, applyStoredVolume},
        fresh->errors);
    if (fresh->runtime->start() != engine::CommandLine::kExitOk)
      return path_ + ": the run did not start: " + lastLine(fresh->errors.str());
    // The practice save goes in between the load and the first frame, as the program does it.
    if (const std::optional<int> stage = practiceStage(options_)) {
      if (const std::string problem = PracticeStart::apply(fresh->engine(), *stage); !problem.empty())
        return path_ + ": " + problem;
    }
    // A run in a window has the scene's sounds loaded ahead, before its first frame (and the
    // menu has the game's loading while it runs); a silent run loads each on its first use
    // instead. Loading them here, untimed, keeps a frame that first plays a sound (the music at
    // frame 0, say) from counting a file read that no player waits for. The loads run on the
    // audio system's loader thread, so they are waited for here (and only they).
    preloadSounds(fresh->engine());
    if (auto* audio = fresh->engine().system<engine::AudioSystem>())
      audio->waitForLoads(std::chrono::steady_clock::now() + std::chrono::seconds(10));
    // And as the program does before its first frame, the systems build what it would build.
    fresh->engine().prepareFrames();
    fresh->engine().log().setQuiet(true);
    play = std::move(fresh);
    return "";
  }

 private:
  std::string read() {
    std::ifstream file(path_);
    if (!file) return path_ + ": cannot be read";
    std::string header;
    std::getline(file, header);
    const std::string mark = "# snare: ";
    if (header.rfind(mark, 0) != 0) return path_ + ": the first line does not say how the run is started";
    std::vector<std::string> args;
    std::istringstream words(header.substr(mark.size()));
    for (std::string w; words >> w;) args.push_back(w);
    const engine::CommandLineResult parsed = engine::CommandLine::parse(args, {}, gameCommandLineOptions());
    if (!parsed.ok()) return path_ + ": " + parsed.error;
    options_ = parsed.options;
    if (!options_.frames || *options_.frames == 0) return path_ + ": the first line names no --frames";
    options_.headless = true;
    options_.inputFile = path_;
    // A benchmark writes nothing of its own (no recording, trace or state dump) and keeps its
    // settings in memory, as headless runs do.
    options_.recordFile.clear();
    options_.traceFile.clear();
    options_.stateFile.clear();
    options_.settingsFile.clear();
    return "";
  }

  static void preloadSounds(engine::Engine& e) {
    const auto* index = e.system<engine::SceneAssetIndex>();
    const engine::AssetNames* names = index ? index->scene(e.sceneIndex()) : nullptr;
    if (auto* audio = e.system<engine::AudioSystem>(); audio && names)
      audio->preload(names->of<engine::asset_kind::Sound>());
  }

  static std::string lastLine(std::string text) {
    while (!text.empty() && text.back() == '\n') text.pop_back();
    if (text.empty()) return "no reason given";
    const std::size_t cut = text.rfind('\n');
    return cut == std::string::npos ? text : text.substr(cut + 1);
  }

  std::string path_;
  engine::RunOptions options_;
  std::string error_;
};

}  // namespace snare_bench
