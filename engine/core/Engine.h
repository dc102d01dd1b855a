#pragma once
// The engine runtime: one scene at a time, the systems that serve it, game time, the random
// generator, the log and the trace, and the frame loop that calls everything in a fixed order.
//
// One frame (step):
//   1. systems' frameBegin: device events and input notifications
//   2. pending Starts
//   3. zero or more fixed steps at 50 Hz, each: fixedUpdate of all, systems' fixedStep
//      (the physics step, then trigger enter and exit reports)
//   4. update of all
//   5. systems' afterUpdate (the tweening facility)
//   6. resumption of timed routines
//   7. lateUpdate of all
//   8. end of frame: timed and pending destroys, then a requested scene load
//   9. systems' draw
// Input is read before the physics steps of the same frame, so a press acts at once. "Of all"
// is of every started, enabled component whose class has the hook, in creation order; the
// others are not called at all. While the world is paused (setWorldPaused) only 1, 2, 8 and 9
// run and game time stands still.
// Before its first frame a program calls prepareFrames once, after its own setup: the systems
// do ahead what frame 0 would (the physics world builds its bodies there).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

/// Builds the objects of one scene into an empty Scene (the scene loader provides these).
using SceneFactory = std::function<void(Scene&)>;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine that is running (the newest one made). Static operations of the game, such as
  /// playing a sound by key, reach the engine through here.
  static Engine& current();
  static bool exists();

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  Log& log() { return log_; }
  Trace& trace() { return trace_; }
  Scene& scene() { return *scene_; }
  RoutineScheduler& routines() { return routines_; }

  /// Adds a service at its place in SystemOrder (after those already at the same place); every
  /// hook runs the systems in that order. Returns the system.
  template <class T>
  T& addSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    const std::size_t at = systemPlace(ref.order());
    systemTypes_.insert(systemTypes_.begin() + static_cast<std::ptrdiff_t>(at), std::type_index(typeid(T)));
    systems_.insert(systems_.begin() + static_cast<std::ptrdiff_t>(at), std::move(system));
    return ref;
  }
  /// The system of exactly type T, or nullptr.
  template <class T>
  T* system() const {
    for (std::size_t i = 0; i < systems_.size(); ++i)
      if (systemTypes_[i] == typeid(T)) return static_cast<T*>(systems_[i].get());
    return nullptr;
  }
  const std::vector<std::unique_ptr<System>>& systems() const { return systems_; }

  /// The scenes of the game by index (0 the menu, 1 the game).
  void setScenes(std::vector<SceneFactory> scenes) { scenes_ = std::move(scenes); }
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  /// Builds scene `index` at once (the first scene of a run). Returns false for a bad index.
  bool loadSceneNow(int index);
  /// Builds a scene from a factory at once (a scene file given on the command line).
  void loadSceneNow(const SceneFactory& factory, int index);
  /// Asks for scene `index`; it replaces the current one when this frame has ended.
  void requestLoad(int index);
  /// Index of the loaded scene (-1 before the first load).
  int sceneIndex() const { return sceneIndex_; }

  /// Tells the systems that the program is about to run frames of the scene as it now stands,
  /// so they may do ahead what its first frame would do (System::prepareFrames).
  void prepareFrames();
  /// Runs one frame that advances the game by `dt` seconds.
  void step(double dt);
  /// Asks the program to end after this frame (traced as "quit").
  void quit();
  bool quitRequested() const { return quitRequested_; }

  /// Pauses or resumes the game world. Checked once per frame, after the frame's input: a paused
  /// frame reads input (the interface and its notifications still act), runs pending Starts,
  /// ends the frame (destroys, a requested load) and draws, but runs no fixed step, update,
  /// tween, routine or late update, and game time does not advance (the frame count does).
  /// Sound is not touched here: the game pauses its own (AudioSystem::setPaused).
  void setWorldPaused(bool paused) { worldPaused_ = paused; }
  bool worldPaused() const { return worldPaused_; }

  /// Called when an object enters or leaves the active hierarchy, or is destroyed.
  void notifyActivated(Object& o);
  void notifyDeactivated(Object& o);
  void notifyDestroyed(Object& o);

 private:
  void replaceScene(const SceneFactory& factory, int index);

  Time time_;
  Random random_;
  Log log_;
  Trace trace_;
  RoutineScheduler routines_;
  std::unique_ptr<Scene> scene_;
  // Where a system of `order` goes: after every system at its place or before it.
  std::size_t systemPlace(SystemOrder order) const;

  std::vector<std::unique_ptr<System>> systems_;
  std::vector<std::type_index> systemTypes_;
  std::vector<SceneFactory> scenes_;
  int sceneIndex_ = -1;
  int requestedScene_ = -1;
  double accumulator_ = 0.0;
  bool quitRequested_ = false;
  bool worldPaused_ = false;
  Engine* previous_ = nullptr;
};

}  // namespace engine
