#pragma once
// One run of the program: assembles an engine from the command line's options, runs it
// headless or in a window, and writes the state dump at the end.
//
// The engine's systems, in frame order (each hook runs in this order, which
// engine/core/SystemOrder.h declares): recorders (with --record, and the kept run's), script
// player (only with --input), input, physics, audio, then the presentation (in a window the
// renderer; the UI and application services), settings, the scenes' asset index, tweens.
// The script player comes first so that a scripted press reaches the input system before it
// reads the devices, and acts in that same frame.
//
//   engine::Runtime runtime(options, hooks);   // the game's GameHooks: its lists, options, fields
//   return runtime.run();

#include <ctime>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/InputRecorder.h"
#include "engine/app/RecordedEnd.h"
#include "engine/app/RunArchive.h"
#include "engine/app/StateDump.h"
#include "engine/app/WatchLoop.h"
#include "engine/core/SceneCatalog.h"

namespace engine {

class ComponentRegistry;
class Engine;
class InputSystem;
class ScriptPlayer;
class RunWatcher;
class SceneCatalogLoad;
class SceneFile;
struct AnimController;
template <class Result>
class BackgroundLoads;

/// What the game adds to the engine's own lists (game code is not part of the engine).
struct GameHooks {
  /// Registers the game's component classes (may be empty: engine fixtures need none).
  std::function<void(ComponentRegistry&)> registerComponents;
  /// Registers the game's program-wide state entries for the state dump (may be empty).
  std::function<void()> registerState;
  /// Runs once the systems and the settings store are set up, before the first scene loads:
  /// the game applies its stored settings here, so they hold from the first frame (may be empty).
  std::function<void(Engine&)> settingsReady;
  /// Runs on the main thread just before the first scene loads, while a listed scene may still
  /// be parsing on its worker: the game reads here what every build of its scenes reads anyway
  /// (may be empty).
  std::function<void()> aheadOfBuild = {};
  /// The options the game added to the command line (CommandLine::parse's `extra`): those
  /// marked `recorded` that the run was given go into a recording's header after --scene.
  std::vector<ExtraOption> options = {};
  /// The fields the game adds to the state dump, after "scene".
  std::vector<StateField> stateFields = {};
  /// Runs once the first scene has loaded, before any of its Starts and before the first frame
  /// (the game's practice start writes its save here). Returns "" or one line saying why the
  /// run cannot go on: start() then prints it and gives CommandLine::kExitUsage (may be empty).
  std::function<std::string(Engine&, const RunOptions&)> sceneLoaded = {};
};

class Runtime {
 public:
  /// The scene list the game uses ("" runs without a list: only a scene file can start then).
  std::string sceneList{SceneCatalog::kDefaultList};
  /// Where the run is kept as a recording (RunArchive): "" keeps nothing. The program sets it
  /// for window runs only; a headless run records nothing unless asked with --record.
  std::string keptRunsFolder;
  /// What a kept run's name tells when the run ends, from the game: stage reached, deaths, time
  /// and clears. A run whose facts say it reached no stage is not kept (may be empty: the run
  /// is then kept and named as one that reached no stage).
  std::function<RunArchive::Facts()> keptRunFacts;
  /// The player's own controls as engine::BindingOverrides text ("" for the built-in map), from
  /// the game once the settings are applied, for a recording's header (may be empty: none written).
  std::function<std::string()> controlsText;
  /// From the game: lays the controls an input script was made with over the action map for this
  /// run only, without storing them ("" the built-in map) (may be empty).
  std::function<void(Engine&, const std::string&)> useControls;

  /// A run with `options`; messages for the user go to `errors` (standard error in the program).
  Runtime(RunOptions options, GameHooks game, std::ostream& errors);
  explicit Runtime(RunOptions options, GameHooks game = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  /// Assembles the engine and loads the first scene. Returns CommandLine::kExitOk, or the exit
  /// code after printing one line that says what is wrong (a bad script: kExitUsage; a scene
  /// that does not load, a trace that cannot be written: kExitFailed).
  int start();
  /// Runs frames until --frames is reached or the game quits, then writes the state dump.
  /// Returns the exit code. Calls start() first if it has not run.
  int run();

  /// The assembled engine (after start()).
  Engine& engine();
  /// The input script's player, or nullptr without --input.
  ScriptPlayer* scriptPlayer() const { return scriptPlayer_; }
  /// The recorder of the run's input, or nullptr without --record.
  InputRecorder* recorder() const { return recorder_; }
  /// The recorder of the kept run, or nullptr when the run is not kept.
  InputRecorder* keptRecorder() const { return kept_; }
  /// The kept run's file once the run has ended and it is named ("" before, or when not kept).
  const std::string& keptRunFile() const { return keptFile_; }
  /// The seed the random generator started from (after start(); the clock's in a window
  /// without --seed), so a recording can say how to repeat the run.
  std::uint64_t seed() const { return seed_; }
  /// Frames run so far.
  std::uint64_t framesRun() const { return framesRun_; }
  /// Exit code of a replay that ended differently than its recording's `# end:` line says.
  static constexpr int kExitDiffers = 3;
  /// What differed at the end of a replayed or watched run from its recording ("" when nothing
  /// did, or the recording names no end).
  const std::string& endProblem() const { return endProblem_; }
  /// Called before each picture of a watched run (tests give the watcher its commands here).
  std::function<void(RunWatcher&)> watchCommands;
  /// A watched run's window was closed (rather than left with Escape).
  bool watchWindowClosed() const { return watchWindowClosed_; }
  /// The kept run the menu asked to watch when this run ended ("" when none).
  std::string watchRequest() const;

  /// What --list-components prints: every component class of the engine and those that
  /// `registerGame` adds, with their fields and kinds (ComponentRegistry::listing). Opens no
  /// window and loads no scene.
  static std::string componentListing(const std::function<void(ComponentRegistry&)>& registerGame);

  /// Lets go of what the platform library keeps for the whole program (its connections to the
  /// desktop). The program calls it once at its end, after its last Runtime is gone.
  static void shutdownPlatform();

 private:
  int fail(int code, const std::string& message);
  int loadScenes();
  int loadListedScene();
  void beginListedScene();  // starts parsing the run's listed scene early, on workers
  // Waits for the listed scene's parse and takes what its worker prepared meanwhile.
  std::shared_ptr<const SceneFile> listedFirst(SceneCatalogLoad& loading);
  int openWindow();
  InputRecorder::Header recordingHeader() const;
  int openRecorder();
  void openKeptRun();
  void watchDevices(InputSystem& input);
  void finishKeptRun();
  int finish();
  int watch();
  std::string checkEnd();

  RunOptions options_;
  GameHooks game_;
  std::ostream& errors_;
  std::unique_ptr<Engine> engine_;
  // The listed scene's animation controllers, parsed as its worker names them; taken by
  // listedFirst. Before listedLoad_, so that it outlives the worker that fills it.
  std::unique_ptr<BackgroundLoads<std::shared_ptr<const AnimController>>> animAhead_;
  // The listed scene the run starts in, parsed before the window opens (its pictures decode
  // meanwhile); built once the window is there.
  std::unique_ptr<SceneCatalogLoad> listedLoad_;
  std::string listError_;  // why the scene list could not be read, said when scenes load
  struct Window;
  std::unique_ptr<Window> window_;
  ScriptPlayer* scriptPlayer_ = nullptr;
  InputRecorder* recorder_ = nullptr;
  InputRecorder* kept_ = nullptr;
  // The run's recorders (--record's and the kept run's), those that exist.
  std::vector<InputRecorder*> recorders() const;
  std::tm keptStart_{};
  std::string keptFile_;
  InputSystem* input_ = nullptr;
  std::uint64_t seed_ = 1;
  std::uint64_t framesRun_ = 0;
  std::optional<RecordedEnd> recordedEnd_;
  std::string endProblem_;
  bool watchWindowClosed_ = false;
  bool started_ = false;
  bool ran_ = false;
  int startCode_ = 0;
};

}  // namespace engine
