/*
 * Runs the game frame by frame, handing each phase to the scene and to the systems in their order.
 * Frame time gathers in an accumulator that fixed steps draw from, and what is left over tells the
 * systems how far to blend when drawing. A requested scene is only noted until the frame ends,
 * while loadSceneNow swaps at once; both end in replaceScene.
 */
#include "engine/core/Engine.h"

#include <stdexcept>

namespace engine {

namespace {
Engine* g_current = nullptr;
// At most this many fixed steps catch up in one frame; after a long stall the game slows
// down instead of spiralling.
constexpr int kMaxStepsPerFrame = 5;
// Sums of frame times can fall a hair short of a full step through rounding; this slack still
// counts them as one.
constexpr double kStepSlack = 1e-9;
}  // namespace

Engine::Engine() : scene_(std::make_unique<Scene>(*this)), previous_(g_current) {
  g_current = this;
  log_.setListener([this](std::string_view line) {
    if (auto e = trace_.event("log")) e.str("line", line);
  });
}

// Systems go last because clearing the scene can report destroyed objects, and those reports walk
// the systems.
Engine::~Engine() {
  routines_.clear();
  for (auto& s : systems_) s->sceneUnloading(*this);
  scene_->clear();
  scene_.reset();
  systems_.clear();
  if (g_current == this) g_current = previous_;
}

Engine& Engine::current() {
  if (!g_current) throw std::logic_error("no engine is running");
  return *g_current;
}

bool Engine::exists() { return g_current != nullptr; }

void Engine::replaceScene(const SceneFactory& factory, int index) {
  // The old scene's routines die with its objects; tweens belong to the tweening facility
  // and go on unless someone stops them.
  for (auto& s : systems_) s->sceneUnloading(*this);
  scene_->clear();
  routines_.clear();
  // Set before the factory runs, so code that asks for the index during the build sees the new
  // scene.
  sceneIndex_ = index;
  if (auto e = trace_.event("scene")) e.integer("index", index);
  factory(*scene_);
  scene_->finishBuild();
  for (auto& s : systems_) s->sceneLoaded(*this);
}

bool Engine::loadSceneNow(int index) {
  if (index < 0 || index >= sceneCount()) return false;
  replaceScene(scenes_[static_cast<std::size_t>(index)], index);
  return true;
}

void Engine::loadSceneNow(const SceneFactory& factory, int index) { replaceScene(factory, index); }

void Engine::requestLoad(int index) { requestedScene_ = index; }

void Engine::quit() {
  if (!quitRequested_) trace_.event("quit");  // written as the temporary goes
  quitRequested_ = true;
}

void Engine::notifyActivated(Object& o) {
  for (auto& s : systems_) s->objectActivated(o);
}
void Engine::notifyDeactivated(Object& o) {
  for (auto& s : systems_) s->objectDeactivated(o);
}
void Engine::notifyDestroyed(Object& o) {
  for (auto& s : systems_) s->objectDestroyed(o);
}

std::size_t Engine::systemPlace(SystemOrder order) const {
  std::size_t at = 0;
  while (at < systems_.size() && systems_[at]->order() <= order) ++at;
  return at;
}

void Engine::prepareFrames() {
  for (auto& s : systems_) s->prepareFrames(*this);
}

void Engine::step(double dt) {
  time_.deltaTime = dt;
  trace_.setClock(time_.frame, time_.time);

  for (auto& s : systems_) s->frameBegin(*this);
  scene_->runPendingStarts();

  // A paused world keeps its time and its step remainder: checked once, after the input.
  const bool worldRuns = !worldPaused_;
  if (worldRuns) accumulator_ += dt;
  int steps = 0;
  while (worldRuns && accumulator_ + kStepSlack >= time_.fixedDeltaTime && steps < kMaxStepsPerFrame) {
    accumulator_ -= time_.fixedDeltaTime;
    ++steps;
    time_.inFixedStep = true;
    scene_->fixedUpdate();
    for (auto& s : systems_) s->fixedStep(*this, time_.fixedDeltaTime);
    time_.inFixedStep = false;
  }
  // With a step of 0.02, a 0.3 second frame runs five steps and leaves 0.2, which is dropped. A
  // remainder of at most one step is kept.
  if (steps == kMaxStepsPerFrame && accumulator_ > time_.fixedDeltaTime) accumulator_ = 0.0;
  if (accumulator_ < 0.0) accumulator_ = 0.0;

  if (worldRuns) {
    scene_->update();
    for (auto& s : systems_) s->afterUpdate(*this, dt);
    routines_.resume(time_.time, time_.frame);
    scene_->lateUpdate();
  }

  scene_->endFrame(time_.time);
  if (requestedScene_ >= 0) {
    const int index = requestedScene_;
    // Cleared before loading, so a request made while the new scene is built survives to the next
    // frame.
    requestedScene_ = -1;
    loadSceneNow(index);
  }

  const double alpha = time_.fixedDeltaTime > 0 ? accumulator_ / time_.fixedDeltaTime : 0.0;
  for (auto& s : systems_) s->draw(*this, alpha);

  // Time moves on last, so the whole frame sees one value.
  if (worldRuns) time_.time += dt;
  ++time_.frame;
}

}  // namespace engine
