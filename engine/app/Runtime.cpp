#include "engine/app/Runtime.h"

#include <SDL.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <vector>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/AnimControllerLibrary.h"
#include "engine/app/AppServices.h"
#include "engine/app/InputRecorder.h"
#include "engine/app/InputScript.h"
#include "engine/app/RunWatcher.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/app/SettingsStore.h"
#include "engine/app/ShellWords.h"
#include "engine/app/StateDump.h"
#include "engine/app/VirtualPadPlayer.h"
#include "engine/app/WindowLoop.h"
#include "engine/app/probes/ProbeComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/backend/sdl/SdlPresentation.h"
#include "engine/core/Assets.h"
#include "engine/core/BackgroundLoads.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/MessageText.h"
#include "engine/core/OutputFile.h"
#include "engine/core/SceneAssetIndex.h"
#include "engine/core/SceneCatalog.h"
#include "engine/core/SceneCatalogLoad.h"
#include "engine/core/SceneError.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "engine/video/VideoComponents.h"
#include "engine/video/VideoLibrary.h"
#include "engine/video/VideoPlayer.h"

namespace engine {

struct Runtime::Window {
  SdlPresentation presentation;
};

namespace {

// Every component class of the engine that scene files may name, then the fixtures' probes.
void registerEngineComponents(ComponentRegistry& reg) {
  registerPhysicsComponents(reg);
  registerAnimComponents(reg);
  registerRenderComponents(reg);
  registerUiComponents(reg);
  registerAudioComponents(reg);
  registerVideoComponents(reg);
  registerProbeComponents(reg);
}

// Where an input script's events go: the input system for controls, the interface for UI
// lines. The one place that knows those two systems' script calls.
ScriptPlayer::Targets scriptTargets(Engine& engine, InputSystem& input) {
  ScriptPlayer::Targets t;
  t.control = [&input](std::string_view control, bool down) {
    input.scriptControl(control, down);
    return std::string();
  };
  t.ui = [&engine](std::string_view name, const std::optional<std::string>& value) {
    UiSystem* ui = engine.system<UiSystem>();
    if (!ui) return std::string("the run has no user interface");
    std::string error;
    if (!ui->scriptAction(name, value, error))
      return error.empty() ? "no widget '" + std::string(name) + "'" : error;
    return std::string();
  };
  t.focusLost = [&engine] {
    AppServices* app = engine.system<AppServices>();
    if (!app) return std::string("the run has no window services");
    app->noteFocusLost();
    return std::string();
  };
  return t;
}

// Checks early that a file given for output can be written, so a long run does not fail at
// its end. "-" is standard output, which may be closed.
bool writable(const std::string& path, std::string& error) {
  if (path == "-") return OutputFile().open(path, error);
  std::FILE* f = std::fopen(path.c_str(), "ab");
  if (!f) {
    error = "cannot write " + OutputFile::describe(path) + ": " + std::strerror(errno);
    return false;
  }
  std::fclose(f);
  return true;
}

// Seconds in the shortest form that reads back as the same number, as the user would type it.
std::string secondsText(double seconds) {
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, seconds);
  return std::string(buf, res.ptr);
}

// The first scene's pictures start decoding on the renderer's loader before the scene is built,
// as the menu starts the game's: a run started in the game has no menu to load them during, and
// its first frames would otherwise wait on every sheet they draw.
void preloadPictures(Engine& e, int index) {
  const auto* assets = e.system<SceneAssetIndex>();
  const AssetNames* names = assets ? assets->scene(index) : nullptr;
  if (auto* renderer = e.system<Renderer>(); renderer && names) renderer->preload(*names);
}

// Its sounds once it is built, for its Starts: asking earlier would wait for the sound device,
// which opens on its own thread while the scene is built. A silent (headless) run loads a clip
// on the spot when asked, which is only its length, so it does not pay for the scene's every
// sound up front.
void preloadSounds(Engine& e, int index) {
  const auto* assets = e.system<SceneAssetIndex>();
  const AssetNames* names = assets ? assets->scene(index) : nullptr;
  if (auto* audio = e.system<AudioSystem>(); audio && names) audio->preload(names->of<asset_kind::Sound>());
}

// Once it is built, the textures of the pictures decoded meanwhile are made before the first
// frame, which then only draws (the rest of the sheets would otherwise be made a few a frame
// in the first frames of play).
void finishPictures(Engine& e) {
  if (auto* renderer = e.system<Renderer>()) renderer->finishPreloads();
}

std::uint64_t clockSeed() {
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
         static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

Runtime::Runtime(RunOptions options, GameHooks game, std::ostream& errors)
    : options_(std::move(options)), game_(std::move(game)), errors_(errors) {}

Runtime::Runtime(RunOptions options, GameHooks game)
    : Runtime(std::move(options), std::move(game), std::cerr) {}

Runtime::~Runtime() {
  // A run that never got to its frames (a start that failed, a bad practice stage) is no game
  // played: its kept recording goes.
  if (kept_) RunArchive::setLiveRun("");
  if (kept_ && !ran_) {
    std::error_code ec;
    std::filesystem::remove(kept_->path(), ec);
  }
  // The recorder goes with the engine; the device layer must not call it on the way out.
  if (input_) input_->devices().setChangeWatcher({});
  if (input_) input_->devices().setPlugWatcher({});
  // The presentation listens to the input system, which the engine owns: let go of it first.
  window_.reset();
  // The input system stops SDL subsystems as it goes, which must not meet the sound device
  // still opening on its own thread (a run that never asked for a sound).
  AudioSystem::waitForMixer();
  // A start that failed may leave the scene workers parsing: they read the program's layer
  // names and component registry, which must not change under them.
  listedLoad_.reset();
  engine_.reset();
}

Engine& Runtime::engine() { return *engine_; }

void Runtime::shutdownPlatform() { SDL_Quit(); }

std::string Runtime::componentListing(const std::function<void(ComponentRegistry&)>& registerGame) {
  ComponentRegistry reg;
  registerEngineComponents(reg);
  if (registerGame) registerGame(reg);
  return reg.listing();
}

int Runtime::fail(int code, const std::string& message) {
  // One line whatever the message carries from its input.
  errors_ << "snare: " << messageText(message, kMessageLineMax) << '\n';
  errors_.flush();
  return code;
}

int Runtime::start() {
  if (started_) return startCode_;
  started_ = true;
  startCode_ = [this] {
    if (options_.headless) {
      // Nothing of SDL may open a device or a display in a headless run.
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
      SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    engine_ = std::make_unique<Engine>();
    Engine& e = *engine_;
    // A watched run is the player's file played again: nothing of it is kept.
    if (options_.watch) keptRunsFolder.clear();
    // A recording says how it ended, and a replay checks it: both hash the trace from the first line.
    if (!options_.replayFile.empty()) recordedEnd_ = RecordedEnd::read(options_.replayFile);
    if (!options_.replayFile.empty() || !options_.recordFile.empty() || !keptRunsFolder.empty())
      e.trace().startHash();
    seed_ = options_.seed.value_or(options_.headless ? 1 : clockSeed());
    e.random().reseed(seed_);

    // A folder, device or FIFO given for the settings is refused before anything is opened.
    if (!options_.settingsFile.empty())
      if (const std::string problem = SettingsStore::checkPath(options_.settingsFile); !problem.empty())
        return fail(CommandLine::kExitUsage, "--settings: " + problem);
    // The state first: were its check to fail after the trace had opened, an empty trace would stay.
    std::string unwritable;
    if (!options_.stateFile.empty() && !writable(options_.stateFile, unwritable))
      return fail(CommandLine::kExitUsage, "--state: " + unwritable);
    if (!options_.traceFile.empty() && !e.trace().open(options_.traceFile, &unwritable))
      return fail(CommandLine::kExitUsage, "--trace: " + unwritable);

    ComponentRegistry& reg = ComponentRegistry::instance();
    registerEngineComponents(reg);
    if (game_.registerComponents) game_.registerComponents(reg);
    if (game_.registerState) game_.registerState();
    // The physics settings name the layers scene files use, so they come before any parse.
    e.addSystem(PhysicsWorld::fromAsset(e.log()));
    // The run's listed scene starts parsing now, on a worker, while the run is set up (video
    // above all).
    beginListedScene();

    // The input system is made before the script is read (it knows the control names), but
    // the script player goes into the engine first.
    auto input = std::make_unique<InputSystem>();
    if (!options_.inputFile.empty()) {
      try {
        InputScript script = InputScript::load(
            options_.inputFile, [&in = *input](std::string_view c) { return in.isKnownControl(c); });
        scriptPlayer_ = &e.addSystem(
            std::make_unique<ScriptPlayer>(std::move(script), scriptTargets(e, *input), errors_));
      } catch (const InputScriptError& err) {
        return fail(CommandLine::kExitUsage, err.what());
      }
    }
    if (!options_.virtualPadFile.empty()) {
      if (options_.headless)
        return fail(CommandLine::kExitUsage,
                    "--virtual-pad: only in a window (headless, an input script's pad/ lines press a pad)");
      try {
        e.addSystem(std::make_unique<VirtualPadPlayer>(VirtualPadScript::load(options_.virtualPadFile)));
      } catch (const InputScriptError& err) {
        return fail(CommandLine::kExitUsage, std::string("--virtual-pad: ") + err.what());
      }
    }
    if (!options_.recordFile.empty())
      if (const int code = openRecorder(); code != CommandLine::kExitOk) return code;
    if (!keptRunsFolder.empty()) openKeptRun();
    watchDevices(*input);
    InputSystem& in = e.addSystem(std::move(input));
    input_ = &in;
    Tweens::install(e);
    // Video starts before the sound device, which then opens on its own thread beside the
    // window: SDL must not start two subsystems at once.
    if (std::string why; !options_.headless && !engine::Window::startVideo(why))
      return fail(CommandLine::kExitFailed,
                  "cannot open a window: no display: " + why + " (use --headless to run without one)");
    e.addSystem(
        std::make_unique<AudioSystem>(e, options_.headless ? AudioOutput::Silent : AudioOutput::Device));
    e.addSystem(std::make_unique<VideoLibrary>());
    if (options_.headless) {
      addHeadlessServices(e);
      VideoPlayer::picturesWithoutWindow = false;  // nothing is drawn
    } else {
      window_ = std::make_unique<Window>();
      std::string error;
      PresentationOptions presentation;
      // The watched run's input is its file's alone: the window's keys and mouse are the watcher's.
      presentation.uiEvents = !options_.watch;
      if (options_.watch) in.setPlayerInput(false);
      if (listedLoad_)
        if (const auto first = listedFirst(*listedLoad_)) presentation.decodeAhead = &first->assets();
      if (!window_->presentation.open(e, &in, presentation, error))
        return fail(CommandLine::kExitFailed,
                    "cannot open a window: " + error + " (use --headless to run without one)");
    }
    auto& settings = e.addSystem(std::make_unique<SettingsStore>(e.log()));
    if (!options_.settingsFile.empty())
      settings.setPath(options_.settingsFile);
    else if (options_.headless)
      settings.setPath("");  // headless runs never touch the player's own settings file
    // Watching writes no settings and no best times, whatever file the line names.
    if (options_.watch) settings.setPath("");
    if (game_.settingsReady) game_.settingsReady(e);
    // A script plays with the controls it was made with, whatever the player's are; a script
    // without a controls line was made with the built-in map.
    if (scriptPlayer_ && useControls) useControls(e, scriptPlayer_->script().controls().value_or(""));
    if (controlsText)
      if (const std::string controls = controlsText(); !controls.empty())
        for (InputRecorder* rec : recorders()) rec->setControls(controls);
    if (auto* app = e.system<AppServices>()) {
      if (scriptPlayer_) app->setFocusFromScript(true);
      if (recorder_ || kept_)
        app->setFocusWatcher([recs = recorders(), &e] {
          for (InputRecorder* r : recs) r->recordFocusLost(e.time().frame);
        });
    }
    // Widget changes by the mouse (or a script's ui lines) reach only the UI: it tells the recorder.
    if (recorder_ || kept_)
      if (auto* ui = e.system<UiSystem>())
        ui->setChangeWatcher([rec = recorder_, kept = kept_, &e](const UiSystem::WidgetChange& c) {
          if (rec)
            if (const std::string warning = rec->recordUi(e.time().frame, c); !warning.empty())
              e.log().warn(warning);
          if (kept)
            if (const std::string warning = kept->recordUi(e.time().frame, c); !warning.empty())
              e.log().warn("this run's recording: " + warning.substr(warning.find(':') + 2));
        });

    if (game_.aheadOfBuild) game_.aheadOfBuild();
    if (const int code = loadScenes(); code != CommandLine::kExitOk) return code;
    if (game_.sceneLoaded)
      if (const std::string problem = game_.sceneLoaded(e, options_); !problem.empty())
        return fail(CommandLine::kExitUsage, problem);
    return CommandLine::kExitOk;
  }();
  return startCode_;
}

InputRecorder::Header Runtime::recordingHeader() const {
  InputRecorder::Header header;
  header.replayArgs = "--scene " + (options_.sceneFile.empty() ? std::to_string(options_.sceneIndex)
                                                               : ShellWords::quote(options_.sceneFile));
  for (const ExtraOption& x : game_.options) {
    const auto given = options_.extras.find(x.name);
    if (!x.recorded || given == options_.extras.end()) continue;
    header.replayArgs += " " + x.name;
    if (!x.value.empty()) header.replayArgs += " " + ShellWords::quote(given->second);
  }
  header.replayArgs += " --dt " + secondsText(options_.dt);
  header.seed = seed_;
  std::string ranWith = "snare";
  for (const auto& a : options_.arguments)
    ranWith += " " + messageText(ShellWords::quote(a), std::string::npos);
  header.notes.push_back(std::string(options_.headless ? "Recorded headless: " : "Recorded in a window: ") +
                         ranWith);
  header.notes.push_back("Seed " + std::to_string(seed_) + ", frames of " + secondsText(options_.dt) +
                         " s. Keys and pad buttons as the input devices took them, by frame, and"
                         " the mouse's changes of interface widgets as ui lines.");
  return header;
}

int Runtime::openRecorder() {
  Engine& e = *engine_;
  // The header is one line a shell reads back as these words (and --replay without a shell).
  if (options_.sceneFile.find_first_of("\r\n") != std::string::npos)
    return fail(
        CommandLine::kExitUsage,
        "--record: the scene file's name holds a line break, which the recording's first line cannot carry");
  auto recorder = std::make_unique<InputRecorder>();
  if (std::string why; !recorder->open(options_.recordFile, recordingHeader(), &why))
    return fail(CommandLine::kExitUsage,
                "--record: cannot write " + OutputFile::describe(options_.recordFile) + ": " + why);
  recorder_ = &e.addSystem(std::move(recorder));
  return CommandLine::kExitOk;
}

void Runtime::openKeptRun() {
  Engine& e = *engine_;
  // A scene name the header cannot carry makes a run nobody could replay: not kept.
  if (options_.sceneFile.find_first_of("\r\n") != std::string::npos) return;
  // A kept run steps a fixed time per frame so that it replays exactly; one refresh of the screen
  // keeps the Kid drawn smoothly (between physics steps) at the display's own rate.
  if (!options_.dtGiven)
    if (std::string why; engine::Window::startVideo(why))
      if (const double period = engine::Window::refreshSeconds(); period > 0) options_.dt = period;
  std::error_code ec;
  std::filesystem::create_directories(keptRunsFolder, ec);
  const std::time_t now = std::time(nullptr);
  localtime_r(&now, &keptStart_);
  const std::string path = RunArchive::freePath(keptRunsFolder, RunArchive::liveName(keptStart_));
  auto recorder = std::make_unique<InputRecorder>();
  if (std::string why; !recorder->open(path, recordingHeader(), &why)) {
    // The game is played all the same; only its recording is missing.
    e.log().warn("this run is not kept: cannot write " + OutputFile::describe(path) + ": " + why);
    return;
  }
  kept_ = &e.addSystem(std::move(recorder));
  RunArchive::setLiveRun(path);
}

void Runtime::watchDevices(InputSystem& input) {
  if (!recorder_ && !kept_) return;
  input.devices().setChangeWatcher(
      [recs = recorders(), &e = *engine_, &devices = input.devices()](const InputDevices::Change& c) {
        for (InputRecorder* r : recs) r->record(e.time().frame, c, devices);
      });
  input.devices().setPlugWatcher(
      [recs = recorders(), &e = *engine_, &devices = input.devices()](int, bool plugged) {
        for (InputRecorder* r : recs) r->recordPad(e.time().frame, plugged, devices);
      });
}

void Runtime::finishKeptRun() {
  Engine& e = *engine_;
  RunArchive::setLiveRun("");
  const RunArchive::Facts facts = keptRunFacts ? keptRunFacts() : RunArchive::Facts{};
  // A run that reached no stage (quit from the menu, or left for a watch from it) saw only the
  // menu: no game to keep. Without the game's facts only the watch says so.
  if (facts.stage == 0 && (keptRunFacts || !watchRequest().empty())) {
    std::error_code ec;
    std::filesystem::remove(kept_->path(), ec);
    return;
  }
  if (!facts.clears.empty()) kept_->addNote(RunArchive::clearsNote(facts));
  kept_->addNote(RecordedEnd{framesRun_, e.trace().hash()}.note());
  std::string error;
  if (!kept_->finish(framesRun_, error)) {
    e.log().warn("this run's recording: " + error);
    return;
  }
  // Named once its facts are known; the live name stays when the rename fails.
  const std::string named = RunArchive::freePath(keptRunsFolder, RunArchive::fileName(keptStart_, facts));
  std::error_code ec;
  std::filesystem::rename(kept_->path(), named, ec);
  keptFile_ = ec ? kept_->path() : named;
  if (ec)
    e.log().warn("this run is kept as " + OutputFile::describe(kept_->path()) +
                 ": cannot rename it: " + ec.message());
  std::vector<std::string> problems;
  RunArchive::rotate(keptRunsFolder, &problems);
  for (const auto& p : problems) e.log().warn("kept runs: " + p);
}

int Runtime::loadScenes() {
  Engine& e = *engine_;
  const bool fromFile = !options_.sceneFile.empty();
  if (!fromFile && !sceneList.empty()) return loadListedScene();
  std::optional<SceneCatalog> catalog;
  if (!sceneList.empty() && (!fromFile || Assets::read(sceneList))) {
    try {
      catalog = SceneCatalog::load(sceneList);
    } catch (const SceneError& err) {
      // A scene file of its own runs without the list; the list is only needed to load one
      // of the listed scenes later.
      if (!fromFile) return fail(CommandLine::kExitFailed, err.what());
      e.log().warn(std::string("the scene list is not loaded, so loads of listed scenes do nothing: ") +
                   err.what());
    }
  }
  if (catalog) {
    e.setScenes(catalog->factories());
    e.addSystem(std::make_unique<SceneAssetIndex>(*catalog));
  }

  if (!fromFile) {
    if (options_.sceneIndex >= e.sceneCount())
      return fail(CommandLine::kExitUsage, "--scene: no scene " + std::to_string(options_.sceneIndex) + " (" +
                                               sceneList + " lists " + std::to_string(e.sceneCount()) +
                                               ": 0 to " + std::to_string(e.sceneCount() - 1) + ")");
    preloadPictures(e, options_.sceneIndex);
    try {
      e.loadSceneNow(options_.sceneIndex);
    } catch (const SceneError& err) {
      return fail(CommandLine::kExitFailed, err.what());
    }
    if (!options_.headless) preloadSounds(e, options_.sceneIndex);
    return CommandLine::kExitOk;
  }

  try {
    SceneFactory factory = SceneCatalog::fileFactory(options_.sceneFile);
    // A listed scene named by its file keeps its index, so `--scene scenes/game.json` is scene 1.
    int index = -1;
    if (catalog)
      for (int i = 0; i < catalog->size(); ++i)
        if (catalog->scene(i).fileName() == options_.sceneFile) index = i;
    preloadPictures(e, index);
    e.loadSceneNow(factory, index);
    if (!options_.headless) preloadSounds(e, index);
    finishPictures(e);
  } catch (const SceneError& err) {
    return fail(CommandLine::kExitFailed, err.what());
  }
  return CommandLine::kExitOk;
}

// The run's own scene is parsed and built while the other listed scenes are parsed on a
// worker; they are all checked before the first frame, so a bad one stops the run as before.
void Runtime::beginListedScene() {
  if (!options_.sceneFile.empty() || sceneList.empty()) return;
  try {
    // Its animation controllers are read and parsed on a thread of their own as the parse
    // names them.
    animAhead_ = std::make_unique<BackgroundLoads<std::shared_ptr<const AnimController>>>(
        [](const std::string& name) { return AnimControllerLibrary::parseAhead(name); });
    listedLoad_ = std::make_unique<SceneCatalogLoad>(
        sceneList, options_.sceneIndex, ComponentRegistry::instance(),
        [ahead = animAhead_.get()](const std::type_info& kind, const std::string& name) {
          if (kind == typeid(asset_kind::Anim)) ahead->add({name}, [](const std::string&) { return false; });
        });
  } catch (const SceneError& err) {
    listError_ = err.what();  // said where the scenes are loaded, after the command line's errors
  }
}

std::shared_ptr<const SceneFile> Runtime::listedFirst(SceneCatalogLoad& loading) {
  std::shared_ptr<const SceneFile> first = loading.first();  // every controller is named by now
  if (animAhead_)
    for (auto& [name, controller] : animAhead_->takeAll())
      AnimControllerLibrary::adopt(name, std::move(controller));
  animAhead_.reset();
  return first;
}

int Runtime::loadListedScene() {
  Engine& e = *engine_;
  const int index = options_.sceneIndex;
  if (!listError_.empty()) return fail(CommandLine::kExitFailed, listError_);
  const std::unique_ptr<SceneCatalogLoad> loading = std::move(listedLoad_);
  const auto finishCatalog = [&] {
    try {
      const SceneCatalog catalog = loading->finish();
      e.setScenes(catalog.factories());
      e.addSystem(std::make_unique<SceneAssetIndex>(catalog));
    } catch (const SceneError& err) {
      return fail(CommandLine::kExitFailed, err.what());
    }
    return CommandLine::kExitOk;
  };
  const std::shared_ptr<const SceneFile> first = listedFirst(*loading);
  if (!first) {
    if (const int code = finishCatalog(); code != CommandLine::kExitOk) return code;
    return fail(CommandLine::kExitUsage, "--scene: no scene " + std::to_string(index) + " (" + sceneList +
                                             " lists " + std::to_string(e.sceneCount()) + ": 0 to " +
                                             std::to_string(e.sceneCount() - 1) + ")");
  }
  if (auto* renderer = e.system<Renderer>()) renderer->preload(first->assets());
  try {
    e.loadSceneNow(SceneCatalog::factory(first), index);
  } catch (const SceneError& err) {
    // A bad listed scene is reported before a failed build, as when every scene was parsed first.
    if (const int code = finishCatalog(); code != CommandLine::kExitOk) return code;
    return fail(CommandLine::kExitFailed, err.what());
  }
  if (const int code = finishCatalog(); code != CommandLine::kExitOk) return code;
  if (!options_.headless) preloadSounds(e, index);
  finishPictures(e);
  return CommandLine::kExitOk;
}

std::vector<InputRecorder*> Runtime::recorders() const {
  std::vector<InputRecorder*> out;
  for (InputRecorder* r : {recorder_, kept_})
    if (r) out.push_back(r);
  return out;
}

std::string Runtime::watchRequest() const {
  if (!engine_) return {};
  const AppServices* app = engine_->system<AppServices>();
  return app ? app->watchRequest() : std::string();
}

std::string Runtime::checkEnd() {
  // A replay cut to other frames than the recording's is not its end.
  if (!recordedEnd_ || options_.frames != recordedEnd_->frames) return {};
  endProblem_ = recordedEnd_->compare(framesRun_, engine_->trace().hash());
  return endProblem_;
}

int Runtime::watch() {
  Engine& e = *engine_;
  RunWatcher watcher(options_.frames.value_or(0));
  WatchLoopOptions loop;
  loop.dt = options_.dt;
  loop.frames = options_.frames;
  if (window_) {
    loop.renderer = &window_->presentation.renderer();
    loop.input = input_;
    AppServices* app = &window_->presentation.app();
    loop.background = [app] { return app->paused(); };
  }
  loop.checkEnd = [this, &e](std::uint64_t frames) {
    framesRun_ = frames;
    const std::string problem = checkEnd();
    if (!problem.empty()) e.log().warn(problem);
    return problem;
  };
  loop.beforePicture = watchCommands;
  framesRun_ = WatchLoop::run(e, watcher, loop, &watchWindowClosed_);
  return finish();
}

int Runtime::run() {
  if (const int code = start(); code != CommandLine::kExitOk) return code;
  ran_ = true;
  Engine& e = *engine_;
  // What the first frame would build is built now; a run of no frames needs none of it.
  if (options_.frames.value_or(1) != 0) e.prepareFrames();
  if (options_.watch) return watch();
  if (options_.headless) {
    framesRun_ = HeadlessLoop::run(e, options_.dt, options_.frames);
  } else {
    WindowLoopOptions loop;
    loop.frames = options_.frames;
    // A script plays back frame by frame as it was recorded; --dt asks for the same pacing.
    // A recording is made at the pace it will be played back at.
    if (options_.dtGiven || !options_.inputFile.empty() || !options_.recordFile.empty() || kept_)
      loop.fixedDt = options_.dt;
    AppServices* app = &window_->presentation.app();
    loop.paused = [app] { return app->paused(); };
    loop.waitWhilePaused = [app] {
      // Nothing steps, so nothing polls: look at the queue's window and app events (they stay
      // queued for the input system) to notice the return to the foreground.
      SDL_Delay(50);
      SDL_PumpEvents();
      const int count = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_WINDOWEVENT);
      if (count <= 0) return;
      std::vector<SDL_Event> events(static_cast<std::size_t>(count));
      const int n = SDL_PeepEvents(events.data(), count, SDL_PEEKEVENT, SDL_QUIT, SDL_WINDOWEVENT);
      for (int i = 0; i < n; ++i) app->handleEvent(events[static_cast<std::size_t>(i)]);
    };
    framesRun_ = WindowLoop::run(e, loop);
  }
  return finish();
}

int Runtime::finish() {
  Engine& e = *engine_;
  int code = CommandLine::kExitOk;
  if (!options_.stateFile.empty()) {
    std::string error;
    if (!StateDump::write(e, options_.stateFile, error, game_.stateFields))
      code = fail(CommandLine::kExitFailed, "--state: " + error);
  }
  // A replay says when it ended otherwise than recorded (a watch has said so on screen already).
  if (!options_.watch && !checkEnd().empty()) {
    fail(kExitDiffers, endProblem_);
    if (code == CommandLine::kExitOk) code = kExitDiffers;
  }
  std::string error;
  if (recorder_) recorder_->addNote(RecordedEnd{framesRun_, e.trace().hash()}.note());
  if (recorder_ && !recorder_->finish(framesRun_, error))
    code = fail(CommandLine::kExitFailed, "--record: " + error);
  if (kept_) finishKeptRun();
  if (!e.trace().close(error)) code = fail(CommandLine::kExitFailed, "--trace: " + error);
  return code;
}

}  // namespace engine
